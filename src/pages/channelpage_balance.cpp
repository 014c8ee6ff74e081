/*
 * Builds the 41 step texts of the music balance and fills a combo box with them. The combo is
 * twinned with a slider over one parameter, which is sent and stored in program images.
 */
#include "pages/channelpage_balance.h"

#include "device/programimage.h"
#include "pagebase/channelpage_sendorder.h"
#include "pages/channelpage_programfields.h"

#include <QComboBox>

namespace {

constexpr int kPercentPerStep = 5;

} // namespace

MusicBalanceBinding::MusicBalanceBinding(BindingList& bindings, PageParam& balance, QAbstractSlider* slider,
                                         QComboBox* combo, SideNames names)
    : m_balance(balance)
{
    // Clearing first makes the combo's index equal to the step.
    combo->clear();
    combo->addItems(stepTexts(names));
    bindings.twin(balance, sliderView(slider), comboView(combo));
}

void MusicBalanceBinding::addSend(SendOrder& sends) const
{
    sends.add(m_balance, &IDEVICE::setMusicParam, kMusicParamId);
}

void MusicBalanceBinding::addProgramField(ProgramFields& fields) const
{
    fields.add(m_balance, ProgramImage::mainMusicBalance);
}

// The right side's texts keep the percentages in a column; the left side's do not.
QStringList MusicBalanceBinding::stepTexts(SideNames names)
{
    const QString right = QString::fromUtf8(names.right);
    const QString left = QString::fromUtf8(names.left);
    QStringList texts;
    // Right-side steps 0 to 19 pad the percent to width 3: step 0 gives "  0%", and step 19 gives
    // " 95%".
    for (int step = 0; step < kBothSides; ++step)
        texts << right + QStringLiteral("%1%").arg(step * kPercentPerStep, 3);
    texts << QString::fromUtf8(names.both) + QStringLiteral("100%");
    // Left-side steps count down: step 21 gives (40 − 21) × 5 = " 95%", and step 40 gives " 0%".
    for (int step = kBothSides + 1; step < kSteps; ++step)
        texts << left + QStringLiteral(" %1%").arg((kSteps - 1 - step) * kPercentPerStep);
    return texts;
}
