/*
 * Journals each overridden device operation as its name and integer arguments, then forwards the
 * same call to CLocalDevice so the base still does its own work. Each override calls record before
 * the base method, and calls filters the journal by operation name.
 */
#include "support/recordingdevice.h"

QStringList RecordingDevice::calls(const QString& name) const
{
    QStringList result;
    // The opening parenthesis keeps one name from matching a longer one that starts with it:
    // calls("setBand") finds nothing in "setBandGain(1,2,180,0)".
    const QString prefix = name + QLatin1Char('(');
    for (const QString& entry : m_journal) {
        if (entry.startsWith(prefix))
            result.append(entry);
    }
    return result;
}

void RecordingDevice::record(const char* name, std::initializer_list<int> args)
{
    QStringList values;
    // Values are joined by commas with no spaces: record("setBandQ", {1, 2, 30}) gives
    // "setBandQ(1,2,30)". An empty list gives "setBandQ()".
    for (int value : args)
        values.append(QString::number(value));
    m_journal.append(QString::fromLatin1(name) + QLatin1Char('(') + values.join(QLatin1Char(','))
                     + QLatin1Char(')'));
}

void RecordingDevice::notifyRefresh(int code, int a, int b)
{
    // The entry is written before the base call, so it is already in the journal when any listener
    // the base call reaches runs.
    record("notifyRefresh", {code, a, b});
    CLocalDevice::notifyRefresh(code, a, b);
}

void RecordingDevice::setHPFFreq(int channel, int index)
{
    record("setHPFFreq", {channel, index});
    CLocalDevice::setHPFFreq(channel, index);
}

void RecordingDevice::setLPFFreq(int channel, int index)
{
    record("setLPFFreq", {channel, index});
    CLocalDevice::setLPFFreq(channel, index);
}

void RecordingDevice::storeHPFFreq(int channel, int index)
{
    record("storeHPFFreq", {channel, index});
    CLocalDevice::storeHPFFreq(channel, index);
}

void RecordingDevice::storeLPFFreq(int channel, int index)
{
    record("storeLPFFreq", {channel, index});
    CLocalDevice::storeLPFFreq(channel, index);
}

void RecordingDevice::setBandFreq(int channel, int band, int index)
{
    record("setBandFreq", {channel, band, index});
    CLocalDevice::setBandFreq(channel, band, index);
}

void RecordingDevice::setBandGain(int channel, int band, int gain, char geq)
{
    // geq is widened to int, so the entry shows its numeric value and not a character; a zero geq
    // appears as 0.
    record("setBandGain", {channel, band, gain, int(geq)});
    CLocalDevice::setBandGain(channel, band, gain, geq);
}

void RecordingDevice::setGeqGain(int channel, int band, int gain)
{
    record("setGeqGain", {channel, band, gain});
    CLocalDevice::setGeqGain(channel, band, gain);
}

void RecordingDevice::setBandQ(int channel, int band, int q)
{
    record("setBandQ", {channel, band, q});
    CLocalDevice::setBandQ(channel, band, q);
}

void RecordingDevice::storeBandFreqGainQ(int channel, int band, int index, int gain, uchar q)
{
    // q is unsigned, so widening keeps it in 0..255 in the entry.
    record("storeBandFreqGainQ", {channel, band, index, gain, int(q)});
    CLocalDevice::storeBandFreqGainQ(channel, band, index, gain, q);
}

void RecordingDevice::setCurrentChannel(int channel)
{
    record("setCurrentChannel", {channel});
    CLocalDevice::setCurrentChannel(channel);
}

void RecordingDevice::setCurrentBand(int band)
{
    record("setCurrentBand", {band});
    CLocalDevice::setCurrentBand(band);
}
