#pragma once

#include "device/idevice.h"
#include "pagebase/channelpage_listener.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CDialogChCopy;
class CDialogLock;
class CDialogProg;
class DialogAbout;
class DialogComm;
class QAction;
class QMenu;

namespace Ui {
class WidgetButtons;
}

// The older tool bar: connect, the lock, program, channel-copy, communication
// test and about dialogs, File and Device menus, help, six output buttons and
// the input link. The page host keeps it in a strip where none of its
// controls can be seen, but it stays a display listener that sets their
// enabled and checked states on every broadcast, and its slots work when
// invoked.
//
// A dialog it opens is made once, with the bar as parent, and reused at every
// later opening.
class CWidgetButtons : public QWidget, public PageListener
{
    Q_OBJECT

public:
    // Asks the operator for a program file name; empty when cancelled.
    using FileNameAsker
        = std::function<QString(QWidget* parent, const QString& title, const QString& filter)>;

    explicit CWidgetButtons(QWidget* parent = nullptr);
    ~CWidgetButtons() override;

    QAction* openAction() const { return m_actOpen; }
    QAction* saveAction() const { return m_actSave; }
    QAction* searchAction() const { return m_actSearch; }

    // Replace the file dialogs of Open and Save (nullptr restores them).
    void setOpenFileNameAsker(FileNameAsker asker);
    void setSaveFileNameAsker(FileNameAsker asker);

signals:
    void notifyRefresh(int code, int a, int b);
    void notifyTimeOut();

public slots:
    void onRefresh(int code, int a, int b);
    void onTimeOut();
    void on_btnConnect_clicked(bool checked);
    void on_btnLock_clicked();
    void on_btnProg_clicked();
    void on_btnChCopy_clicked();
    void on_btnInLink_clicked(bool checked);
    void on_btnOut1_clicked(bool checked);
    void on_btnOut2_clicked(bool checked);
    void on_btnOut3_clicked(bool checked);
    void on_btnOut4_clicked(bool checked);
    void on_btnOut5_clicked(bool checked);
    void on_btnOut6_clicked(bool checked);
    void on_btnHelp_clicked();
    void on_btnComm_clicked();
    void on_btnDeviceSetup_clicked();
    void on_btnProg_2_clicked();
    void on_btnSystemLock_clicked();
    void on_btnAbout_clicked();
    void openFile();
    void saveFile();
    void searchDevice();

protected:
    void forwardRefresh(int code, int a, int b) override;
    // Emits notifyTimeOut, which is connected to nothing.
    void tick() override;

private:
    void selectOutput();
    template <class Dialog> Dialog* kept(QPointer<Dialog>& dialog);
    template <class Dialog> Dialog* keptAfresh(QPointer<Dialog>& dialog);

    std::unique_ptr<Ui::WidgetButtons> m_ui;
    // Menus popped up by their buttons; no parent, so owned here.
    std::unique_ptr<QMenu> m_fileMenu;
    std::unique_ptr<QMenu> m_deviceMenu;
    QAction* m_actOpen = nullptr;
    QAction* m_actSave = nullptr;
    QAction* m_actSearch = nullptr;

    FileNameAsker m_askOpenFileName;
    FileNameAsker m_askSaveFileName;

    QPointer<CDialogLock> m_lockDialog;
    QPointer<CDialogProg> m_programDialog;
    QPointer<CDialogChCopy> m_channelCopyDialog;
    QPointer<DialogComm> m_commDialog;
    QPointer<DialogAbout> m_aboutDialog;
};
