/*
 * Builds a modal message box from a form loaded at run time, supplying plain widgets for any the
 * form lacks, and paints the icon of m_kind at a fixed point over the dialog. present() builds,
 * fills and runs one on the stack, so it is destroyed when the modal loop ends.
 */
#include "shell/dialogmessage.h"

#include "common/runtimeform.h"
#include "common/userprompts.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

const char* const kFormPath = ":/forms/DialogMessage.ui";
const char* const kIconPaths[] = {
    ":/forms/images/msgInfo.png",
    ":/forms/images/msgOK.png",
    ":/forms/images/msgAlert.png",
    ":/forms/images/msgError.png",
};
const QPointF kIconOrigin(10.0, 30.0);
const QSize kFormSize(400, 200); // should the form fail to load

} // namespace

CDialogMessage::CDialogMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog)
{
    // The named widgets are looked up among all of the dialog's children, so they are found
    // wherever the form nests them.
    QWidget* const form = RuntimeForm::load(QString::fromLatin1(kFormPath), this);
    m_lblText = findChild<QLabel*>(QStringLiteral("lblText"));
    m_btnOk = findChild<QPushButton*>(QStringLiteral("btnOk"));
    m_btnClose = findChild<QPushButton*>(QStringLiteral("btnClose"));
    // Callers set the text without looking: they always get a label.
    if (!m_lblText)
        m_lblText = new QLabel(this);
    if (!m_btnOk)
        m_btnOk = new QPushButton(this);
    if (!m_btnClose)
        m_btnClose = new QPushButton(tr("Close"), this);

    setFixedSize(form ? form->size() : kFormSize);
    m_btnOk->hide();
    // OK is hidden but still wired to accept; Close rejects, so the modal loop ends either way.
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Icons are loaded once per dialog, one path per Kind, in the order of m_icons.
    for (int kind = 0; kind < int(m_icons.size()); ++kind)
        m_icons[kind].load(QString::fromLatin1(kIconPaths[kind]));
}

CDialogMessage::~CDialogMessage() = default;

void CDialogMessage::present(QWidget* parent, int kind, const QString& text)
{
    CDialogMessage message(parent);
    message.m_kind = kind;
    message.m_lblText->setText(text);
    userPrompts().exec(&message);
}

void CDialogMessage::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Kinds outside 0 to 3 return here, before m_icons is indexed.
    if (m_kind < 0 || m_kind >= int(m_icons.size()))
        return;
    QPainter painter(this);
    painter.drawImage(kIconOrigin, m_icons[m_kind]);
}
