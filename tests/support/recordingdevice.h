#pragma once

#include "device/localdevice.h"

#include <QStringList>

// A parameter image that journals the operations a page calls to change it or
// to reach the processor, as texts such as "setBandGain(1,2,180,0)" or
// "notifyRefresh(236,1,0)", in call order, and then does what the image does
// (so broadcasts still reach the listeners). Reads are not journalled.
//
// Journalled: the crossover and band set/store operations, setCurrentChannel,
// setCurrentBand and notifyRefresh. Extend the list when a page under test
// calls further operations.
class RecordingDevice : public CLocalDevice
{
public:
    const QStringList& journal() const { return m_journal; }
    // Entries whose operation name is name, e.g. calls("setBandGain").
    QStringList calls(const QString& name) const;
    void clearJournal() { m_journal.clear(); }

    void notifyRefresh(int code, int a, int b) override;

    void setHPFFreq(int channel, int index) override;
    void setLPFFreq(int channel, int index) override;
    void storeHPFFreq(int channel, int index) override;
    void storeLPFFreq(int channel, int index) override;

    void setBandFreq(int channel, int band, int index) override;
    void setBandGain(int channel, int band, int gain, char geq) override;
    void setGeqGain(int channel, int band, int gain) override;
    void setBandQ(int channel, int band, int q) override;
    void storeBandFreqGainQ(int channel, int band, int index, int gain, uchar q) override;

    void setCurrentChannel(int channel) override;
    void setCurrentBand(int band) override;

private:
    void record(const char* name, std::initializer_list<int> args);

    QStringList m_journal;
};
