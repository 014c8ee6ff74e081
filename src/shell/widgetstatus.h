#pragma once

#include "device/idevice.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class WidgetStatus;
}

// The one-line status text of the tool bar. Producers on any thread call
// showStatus; the text reaches the label on the GUI thread through a signal,
// queued when it comes from another thread.
class CWidgetStatus : public QWidget, public ICommStatus
{
    Q_OBJECT

public:
    explicit CWidgetStatus(QWidget* parent = nullptr);
    ~CWidgetStatus() override;

    void showStatus(const QString& text) override;

    // The text shown now.
    QString text() const;

signals:
    void notifyTextChanged(const QString& text);

private slots:
    void onTextChanged(const QString& text);
    void on_lblStatus_linkHovered(const QString& link);

private:
    std::unique_ptr<Ui::WidgetStatus> m_ui;
};
