#pragma once

#include "device/idevice.h"
#include "pagebase/channelpage_listener.h"
#include "shell/usereventfilter.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AuxDialog;
class CWidgetGraph;
class Dialogsec;
class Form3Vol;
class FormChTool;
class FormDeviceSetup;
class FormMike;
class FormMikeParams;
class FormProg;
class FormSubVol;
class FormSystemSetup;
class FormToolButton;
class QKeyEvent;

namespace Ui {
class WidgetDevice;
}

// The page host: fills the main window and owns every page in its fixed
// place. It shows one channel page at a time on RC_PAGE_SELECTED, toggles the
// setup pages on RC_SHOW_SETUP_PAGE, shows the online state on its two
// indicators and takes the keyboard hot keys. It works directly inside the
// broadcast, on codes that are only ever broadcast on the GUI thread, and
// on the tick.
class CWidgetDevice : public QWidget, public PageListener
{
    Q_OBJECT

public:
    // Volume steps of the three-volume bar, with Ctrl held.
    static constexpr Qt::Key kMusicDown = Qt::Key_Q;
    static constexpr Qt::Key kMusicUp = Qt::Key_A;
    static constexpr Qt::Key kMikeDown = Qt::Key_W;
    static constexpr Qt::Key kMikeUp = Qt::Key_S;
    static constexpr Qt::Key kEffectDown = Qt::Key_E;
    static constexpr Qt::Key kEffectUp = Qt::Key_D;
    static constexpr Qt::Key kAuxDialogKey = Qt::Key_F12;
    // The hidden sequence that opens the boot-logo dialog while online.
    static constexpr Qt::Key kHiddenSequence[4] = {Qt::Key_F7, Qt::Key_F5, Qt::Key_F8, Qt::Key_F6};

    explicit CWidgetDevice(QWidget* parent = nullptr);
    ~CWidgetDevice() override;

    // Shows the form of page 0 to 5 and hides the others and the setup pages.
    void showGroup(int page);

    // Lets operator input reach the pages, or keeps it from every one of them.
    virtual void setInputEnabled(bool enable);

    // Pages that others reach directly (see the global page pointers).
    FormToolButton* toolBar() const;
    FormChTool* channelSelector() const;
    Form3Vol* volumeBar() const;
    CWidgetGraph* graph() const;
    FormProg* programPage() const;
    FormDeviceSetup* deviceSetupPage() const;
    FormSystemSetup* systemSetupPage() const;
    FormMikeParams* mikeParamsPage() const;
    FormSubVol* subVolumePage() const;
    FormMike* testForm() const;

signals:
    void notifyRefresh(int code, int a, int b);
    void notifyTimeOut();

public slots:
    void TimeOutSlot();
    void onRefresh(int code, int a, int b);
    void onTimeOut();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void forwardRefresh(int code, int a, int b) override;
    void tick() override;

private:
    void toggleSetupPage(int setupPage);
    bool stepVolume(int key);
    void followHiddenSequence(int key);

    std::unique_ptr<Ui::WidgetDevice> m_ui;
    // Made on first use and reused, so reopening never stacks up listeners.
    QPointer<AuxDialog> m_auxDialog;
    QPointer<Dialogsec> m_logoDialog;
    int m_hiddenKeyStep = 0;
    int m_lastOnline = -5; // never an online state: the first tick sets the indicators
    QUserEventFilter m_inputFilter;
};
