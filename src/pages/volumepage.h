#pragma once

#include "common/bilingualtext.h"
#include "device/pageparam.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_captions.h"
#include "pagebase/channelpage_lockcover.h"

#include <memory>
#include <vector>

class QWidget;

// What tells one volume page from another: its channels (knob, gain box and
// Mute button, found by objectName in the page's form), its run-time texts,
// the group a lock bit disables, and its language memo start.
struct VolumePageTable
{
    struct Channel
    {
        const char* knob;
        const char* gainBox;
        const char* muteButton;
        // The knob's sweep mode; 0 keeps the plain 270-degree sweep.
        quint8 sweepMode = 0;
        // The RC_SETUP_VALUE index whose value limits the channel; -1 none.
        int maximumIndex = -1;
        // Subtracted from the announced maximum to bring it onto the knob's scale.
        int maximumShift = 0;
    };

    quint8 languageMemoStart;
    std::vector<Channel> channels;
    QList<Caption> texts;
    // The group box disabled while lockMask is set in the lock flag word.
    const char* lockedGroup = nullptr;
    quint16 lockMask = 0;
    bool startsHidden = false;
};

// A volume page: per channel a knob and a gain box carrying the gain byte
// (0..60, start 60) and a Mute button carrying the mute byte. The tick
// relabels the page and disables a channel's knob and box while its mute
// byte is exactly 1. Setup values limit the channels that follow them; a
// loaded program does not change the page.
//
// The page sends nothing. The ids these pages would use belong to live
// commands with other meanings (microphone ids 2 and 3 are the microphone
// crossover, music id 1 the music high-pass, subwoofer ids 0..3 the
// subwoofer page's output, phase, direct and music gains), and the host
// never shows the pages, so edits only run their counters down.
class VolumePage : public ChannelPage
{
    Q_OBJECT

public:
    struct Channel
    {
        PageParam gain{60};
        PageParam mute{0};
    };

    ~VolumePage() override;

    const std::vector<Channel>& channels() const { return m_channels; }

protected:
    VolumePage(QWidget* parent, const VolumePageTable& table);

    // Builds the form, then binds its widgets by the table's names.
    template <class Form> void setUpForm()
    {
        Form form;
        form.setupUi(this);
        bindForm();
    }

    void setLanguageTexts() override;
    void tick() override;

    // For tests: bytes no edit of this page produces (a mute byte of 2).
    Channel& channelBytes(std::size_t index) { return m_channels.at(index); }

protected slots:
    void onRefresh(int code, int a, int b) override;

private:
    struct ChannelWidgets
    {
        QWidget* knob;
        QWidget* gainBox;
        TwinBinding* gain;
    };

    void bindForm();
    template <class T> T* formWidget(const char* name) const;

    const VolumePageTable& m_table;
    std::vector<Channel> m_channels;
    std::vector<ChannelWidgets> m_widgets;
    BindingList m_bindings;
    std::unique_ptr<LockCover> m_lock;
};
