/*
 * Shows one status line. showStatus emits notifyTextChanged, and its automatic connection runs
 * onTextChanged on the label's thread, so setText only happens there. The placeholder text is
 * replaced at once by an offline text.
 */
#include "shell/widgetstatus.h"

#include "device/velmora.h"
#include "ui_widgetstatus.h"

CWidgetStatus::CWidgetStatus(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::WidgetStatus>())
{
    m_ui->setupUi(this);
    connect(this, &CWidgetStatus::notifyTextChanged, this, &CWidgetStatus::onTextChanged);

    m_ui->lblStatus->setText(QStringLiteral("status is init..."));
    // If the top object or its device does not exist yet, the English text is used.
    const bool chinese = g_pTop && g_pTop->m_device && g_pTop->m_device->isChinese();
    m_ui->lblStatus->setText(chinese ? QStringLiteral("离线中") : QStringLiteral("Offline"));
}

CWidgetStatus::~CWidgetStatus() = default;

void CWidgetStatus::showStatus(const QString& text)
{
    emit notifyTextChanged(text);
}

QString CWidgetStatus::text() const
{
    return m_ui->lblStatus->text();
}

void CWidgetStatus::onTextChanged(const QString& text)
{
    m_ui->lblStatus->setText(text);
}

void CWidgetStatus::on_lblStatus_linkHovered(const QString&) { }
