#pragma once

#include "device/pageparam.h"
#include "pagebase/channelpage_bindings.h"

#include <QStringList>

class LockCover;
class ProgramFields;
class QAbstractSlider;
class QComboBox;
class SendOrder;

// The music balance on a page: a slider and a combo box of 41 steps from the
// right side alone (0) over both sides at full level (20) to the left side
// alone (40), sent as music parameter 0x10. Each page names the sides in
// its own words; the steps are the same.
class MusicBalanceBinding
{
public:
    static constexpr quint8 kMusicParamId = 0x10;
    static constexpr quint8 kBothSides = 20;
    static constexpr int kSteps = 41;

    // How the combo box names the right side, both sides and the left side.
    struct SideNames
    {
        const char* right;
        const char* both;
        const char* left;
    };

    // Fills the combo box with the steps.
    MusicBalanceBinding(BindingList& bindings, PageParam& balance, QAbstractSlider* slider, QComboBox* combo,
                        SideNames names);

    void addSend(SendOrder& sends) const;
    void addProgramField(ProgramFields& fields) const;

    // "<right>  0%" .. "<right> 95%", "<both>100%", "<left> 95%" .. "<left> 0%".
    static QStringList stepTexts(SideNames names);

private:
    PageParam& m_balance;
};
