#pragma once

#include "outputs/outeqedits.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_lockcover.h"

#include "ui_widgetoutchannel.h"

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;

// Equaliser and crossover page of the current output channel: up to ten
// parametric bands (frequency, gain, Q, type, bypass, 0 dB) or as many
// graphic bands, the PEQ/GEQ mode, the whole-EQ bypass and reset, and the
// high- and low-pass filters (with slopes on the subwoofer).
//
// The page has no channel of its own: it follows the model's current output
// channel. The page host makes several instances; each registers as a
// listener and runs the same heartbeat, and only the one the operator works
// in gathers edits. Values, frequencies, Q and crossovers wait for the
// heartbeat (OutEqEdits); type, band bypass, slopes, mode and EQ bypass go to
// the model at once. A loaded program's equaliser reaches the model for all
// six channels, unsent.
class CWidgetOutChannel : public ChannelPage, private Ui::WidgetOutChannel
{
    Q_OBJECT

public:
    static constexpr int kPeqRows = 10;
    static constexpr int kGeqRows = 10;

    explicit CWidgetOutChannel(QWidget* parent = nullptr);
    ~CWidgetOutChannel() override;

    // A gain index in dB with one decimal, in the widget's locale.
    static QString gainText(const QWidget* widget, int gainIndex);

    // Frequency-index ranges of the crossovers and bands; the subwoofer's
    // are narrower.
    static constexpr int kHpfLowest = 35; // 19.7 Hz
    static constexpr int kHpfHighest = 382; // 16 kHz
    static constexpr int kLpfLowest = 65; // 35.1 Hz
    static constexpr int kLpfHighest = 394; // 20.2 kHz
    static constexpr int kBandFreqLowest = 35;
    static constexpr int kBandFreqHighest = 394;
    static constexpr int kSubHpfHighest = 238; // 1 kHz
    static constexpr int kSubLpfHighest = 274; // 2 kHz

protected:
    void setLanguageTexts() override;
    void tick() override;
    void onProgramLoaded(const ProgramImage& program) override;

protected slots:
    void onRefresh(int code, int a, int b) override;

    // Connected by name.
    void on_radioButton_peq_clicked();
    void on_radioButton_geq_clicked();
    void on_btnBypass_clicked(bool checked);
    void on_btnOutEQReset_clicked();
    void on_spbxOutHPFFreq_mike_currentIndexChanged(int index);
    void on_spbxOutLPFFreq_mike_currentIndexChanged(int index);

private:
    struct PeqRow
    {
        QWidget* row;
        QPushButton* zeroDb;
        QSlider* gainSlider;
        QDoubleSpinBox* gainBox;
        CFreqSpinBox* freq;
        CEQQSpinBox* q;
        QComboBox* type;
        QPushButton* bypass;
    };

    struct GeqRow
    {
        QWidget* row;
        QPushButton* zeroDb;
        QLabel* bandLabel;
        QSlider* slider;
        QLabel* gainLabel;
    };

    void collectRows();
    template <class T> T* child(const QString& name) const { return findChild<T*>(name); }
    void setUpWidgets();
    void connectEdits();

    // Band edits; each makes its band current first.
    void makeBandCurrent(int band);
    void onFreqEdited(int band, int index);
    void onGainSliderEdited(int band, int gain);
    void onGainBoxEdited(int band, double db);
    void onZeroDbClicked(int band);
    void onQEdited(int band, int q);
    void onTypeEdited(int band, int type);
    void onBandBypassClicked(int band, bool checked);
    void onGeqSliderEdited(int band, int gain);
    void onGeqZeroDbClicked(int band);
    void onHighPassEdited(const QWidget* source, int value);
    void onLowPassEdited(const QWidget* source, int value);
    bool isLaidOutForChannel() const;
    void onHighPassSlopeEdited(int slope);
    void onLowPassSlopeEdited(int slope);
    void setEqMode(int geq);

    // Heartbeat work.
    void updateLockCover();
    void showPanels(int channel);

    // Refresh steps.
    void followModel(const std::function<void()>& steps);
    void highlightCurrentBand();
    void rebuildForChannel();
    void showFilterCaptions();
    void showBandRowCount();
    void reloadChannel();
    void showCrossovers(int channel);
    void refreshBandRows();

    void resetGeqSliders();

    // Shelves take no Q below 12.
    static int lowestQ(int type);

    std::array<PeqRow, kPeqRows> m_peqRows{};
    std::array<GeqRow, kGeqRows> m_geqRows{};
    std::unique_ptr<LockCover> m_lockCover;
    OutEqEdits m_edits;

    quint8 m_lastChannel = 5;
    quint8 m_lastBand = 9;
    quint8 m_lastGeqBand = 9;
    quint8 m_lastGeqMode = 0;
    int m_tickCount = 0;
    int m_channel = 0;
    int m_coverChannel = -1;
    // Inside a refresh: the crossover widgets take values from the model.
    bool m_reloading = false;
    // The channel whose ranges and option lists the widgets hold.
    int m_layoutChannel = -1;
};
