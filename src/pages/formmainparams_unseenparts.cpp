/*
 * Sets the types of the two boxes in the music form's inert parts and hides three of their groups.
 */
#include "pages/formmainparams_unseenparts.h"

#include "controls/multspinbox.h"

#include "ui_formmainparams.h"

void prepareUnseenParts(Ui_FormMainParams& ui)
{
    ui.spinbox_delay->setType(CMultSpinBox::HalfMs);
    ui.spinbox_comp_threshold2->setType(CMultSpinBox::LevelDbu);
    ui.groupBox_4->hide();
    ui.groupBox->hide();
    ui.groupBox_6->hide();
}
