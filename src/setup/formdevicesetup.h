#pragma once

#include "device/devicesetuprecord.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_lockcover.h"
#include "pagebase/channelpage_sendorder.h"

#include <QByteArray>

#include <array>
#include <memory>

class Ui_FormDeviceSetup;

// The device setup page: the processor's device-wide setup record (maximum
// volumes, music input and signal checks, subwoofer singing and dancing
// volumes, remote recall and start-up program, music AGC, equaliser gain
// limits) in the controls of its form.
//
// Edits go to the processor item by item on the tick. The tick also
// announces changed maxima and equaliser gain limits to the other pages
// (RC_SETUP_VALUE), the limits also into the device model, which caps the
// stored band gains. The processor's record is taken when it arrives and
// confirmed to the connect sequence; a record is never sent back unedited.
// Veils cover the groups that the processor's lock flags lock. Every page
// keeps its own record, which goes to and from ".kvf" files (the page keeps
// their buttons hidden). The record of the page in use is the panel's
// (SetupRecords): the all-data file saves it and replaces it, then has that
// page show it (RC_SETUP_RECORD_LOADED).
class FormDeviceSetup : public ChannelPage
{
    Q_OBJECT

public:
    // RC_SETUP_VALUE indexes: the page's announcements ...
    static constexpr int kMikeMaxIndex = 0;
    static constexpr int kMusicMaxIndex = 1;
    static constexpr int kSubMaxIndex = 2;
    static constexpr int kCenterMaxIndex = 3;
    static constexpr int kEffectMaxIndex = 4;
    static constexpr int kMikePeqLimitIndex = 8;
    static constexpr int kMusicPeqLimitIndex = 9;
    static constexpr int kLoadedSingIndex = 0x20;
    static constexpr int kLoadedDanceIndex = 0x21;
    static constexpr int kLoadedModeIndex = 0x22;
    // ... and those of the subwoofer page's own sends.
    static constexpr int kSentSingIndex = 0x30;
    static constexpr int kSentDanceIndex = 0x31;
    static constexpr int kSentModeIndex = 0x32;

    static constexpr quint8 kStartupProgram = 46;
    static constexpr int kFileSize = DeviceSetupRecord::kSize;

    explicit FormDeviceSetup(QWidget* parent = nullptr);
    ~FormDeviceSetup() override;

    const DeviceSetupRecord& record() const { return m_record; }
    // The all-data file saves and replaces this page's record from now on.
    void useRecordForThePanel();

    // The 64-byte setup array, as the files keep it.
    QByteArray setupArray() const { return m_record.bytes(); }

    // Tells the subwoofer page the singing and dancing volumes and the mode
    // of a record loaded from a file, as the record now holds them.
    void announceLoadedSubwoofer();

    // Shows the record in the controls; an item that its control cannot
    // show is first brought into range.
    void updateDisplay();

    // The ".kvf" file: asks for a name, reads it into the record (brought
    // into range). True when a file was read.
    bool openSetupFile();

public slots:
    bool on_btnsave_clicked();
    void on_btnopen_clicked();
    void on_btnread_clicked();
    void on_btnclose_clicked();
    void on_saveprog_clicked();
    void on_reloadprog_clicked();

protected:
    void changeEvent(QEvent* event) override;
    void setLanguageTexts() override;
    void tick() override;

protected slots:
    void onRefresh(int code, int a, int b) override;

private:
    // An item that the tick announces when it differs from what was last
    // announced.
    struct Announced
    {
        quint8 item;
        quint8 index;
        quint8 last;
    };

    void bindWidgets();
    void bindAgcThresholds();
    void buildSendOrder();
    void announceLimits();
    void announceMaxima();
    // Announces the item when it differs from what was last announced.
    bool announceChange(Announced& announced);
    void takeDeviceInfo();
    void takeSetupBlock();
    void takeSetupValue(int value, int index);
    void showLoadedRecord(int part);
    void limitSingAndDance(int subMaxByte);

    std::unique_ptr<Ui_FormDeviceSetup> m_ui;
    DeviceSetupRecord m_record;
    // The equaliser limits (items 29, 28), then the maxima (items 5, 1, 0,
    // 3, 2), in the order the tick announces them.
    static constexpr int kLimitCount = 2;
    std::array<Announced, 7> m_announced;
    BindingList m_bindings;
    SendOrder m_sends;
    std::unique_ptr<LockCover> m_mikeCover;
    std::unique_ptr<LockCover> m_musicCover;
    std::unique_ptr<LockCover> m_centerCover;
    std::unique_ptr<LockCover> m_subCover;
    // Every item with a control, by item number; null for 30 to 32.
    std::array<ParamBinding*, DeviceSetupRecord::kItemCount> m_itemBindings{};
    SharedBinding* m_subSing = nullptr;
    SharedBinding* m_subDance = nullptr;
};
