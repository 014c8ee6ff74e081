/*
 * Keeps one byte and one pending counter per position of a three-group effect tree, and ties one
 * shared editor to them. Selecting an item loads the editor from the stored byte under an EditGate
 * write guard. Editing any of the three editors runs onParamEdited(), which takes the value from
 * the editor that has focus, mirrors it to the others under the same guard, stores it, and
 * rewrites the item's text. Choosing a reverb type also overwrites the six reverb positions and
 * their texts from g_reverbPresets.
 */
#include "pages/effectparamtree.h"

#include "controls/multspinbox.h"
#include "pagebase/channelpage_editgate.h"

#include <QComboBox>
#include <QSlider>
#include <QStringList>
#include <QTreeWidget>

#include <algorithm>

const quint8 g_reverbPresets[kReverbPresetRows][kReverbPresetTypes] = {
    {0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 1, 2, 3, 5, 0, 0, 0, 0},
    {25, 28, 30, 31, 32, 32, 33, 32, 33, 32, 32, 32, 33, 33, 32, 36, 32, 30},
    {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 2, 2, 2, 2, 2},
    {38, 38, 38, 40, 40, 50, 60, 50, 50, 60, 50, 60, 60, 70, 60, 60, 50, 50},
    {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 22, 25, 28, 38},
};

namespace {

const QStringList kOffOn = {QStringLiteral("OFF"), QStringLiteral("ON")};

const QStringList kReverbTypeNames = {
    QStringLiteral("off"),
    QStringLiteral("Short room A"),
    QStringLiteral("Short Room B"),
    QStringLiteral("Short Room C"),
    QStringLiteral("Room A"),
    QStringLiteral("Room B"),
    QStringLiteral("Small Hall A"),
    QStringLiteral("Small Hall B"),
    QStringLiteral("Large Hall A"),
    QStringLiteral("Large Hall B"),
    QStringLiteral("Short Plate"),
    QStringLiteral("Vocal Plate"),
    QStringLiteral("Church A"),
    QStringLiteral("Church B"),
    QStringLiteral("Cathedral"),
    QStringLiteral("Gated Reverb A"),
    QStringLiteral("Gated Reverb B"),
    QStringLiteral("Gated Plate A"),
    QStringLiteral("Gated Plate B"),
};

// A starting byte for one tree index; the constructor splits the index into group and position.
struct Default
{
    int index;
    quint8 value;
};

// Every other position starts at 1.
constexpr Default kDefaults[] = {
    {0, 0},   {1, 60},  {2, 0},   {41, 0},  {42, 1},  {43, 1},  {44, 0},  {45, 30}, {46, 30},
    {47, 30}, {48, 90}, {49, 80}, {50, 70}, {51, 60}, {52, 50}, {53, 40}, {54, 60}, {55, 0},
    {81, 20}, {82, 20}, {83, 20}, {84, 24}, {85, 0},  {86, 0},  {87, 60}, {88, 0},
};

// Upper bounds of the preset texts.
constexpr int kMaxPreDelayTens = 25;
constexpr int kMaxReverbTenths = 60;
constexpr int kMaxPercent = 100;
constexpr int kPreHighPassHzStep = 50;

// Text for a reverb child row after a preset. Row 0 is tens of milliseconds (30 is capped to 25,
// giving "250ms"), row 1 is tenths of a second (45 gives "4.5s"), row 2 is steps of 50 Hz (2 gives
// "100Hz") with 0 given its own text, and every later row is a percent capped at 100.
QString presetText(int row, int value)
{
    switch (row) {
    case 0:
        return QString::number(std::min(value, kMaxPreDelayTens) * 10) + QStringLiteral("ms");
    case 1:
        return QString::number(std::min(value, kMaxReverbTenths) / 10.0f, 'f', 1) + QStringLiteral("s");
    case 2:
        return value == 0 ? QStringLiteral("关")
                          : QString::number(value * kPreHighPassHzStep) + QStringLiteral("Hz");
    default:
        return QString::number(std::min(value, kMaxPercent)) + QStringLiteral("%");
    }
}

} // namespace

EffectParamTree::EffectParamTree(const Editors& editors, EditGate& gate, QObject* parent)
    : QObject(parent)
    , m_editors(editors)
    , m_gate(gate)
{
    // Every byte starts at 1, then each kDefaults entry overwrites its own byte; index 45, for
    // example, lands in group 1, position 5.
    for (auto& group : m_values)
        group.fill(1);
    for (const Default& entry : kDefaults)
        m_values[entry.index / kGroupStride][entry.index % kGroupStride] = entry.value;

    connect(m_editors.tree, &QTreeWidget::itemSelectionChanged, this,
            &EffectParamTree::on_treeWidget_itemSelectionChanged);
    connect(m_editors.slider, &QSlider::valueChanged, this, &EffectParamTree::onParamEdited);
    connect(m_editors.number, &QSpinBox::valueChanged, this, &EffectParamTree::onParamEdited);
    connect(m_editors.choice, &QComboBox::currentIndexChanged, this, &EffectParamTree::onParamEdited);
}

void EffectParamTree::selectFirstGroup()
{
    QTreeWidgetItem* direct = m_editors.tree->topLevelItem(0);
    m_editors.tree->setCurrentItem(direct, 0, QItemSelectionModel::Select);
    m_editors.tree->setCurrentItem(direct, 1, QItemSelectionModel::Select);
}

bool EffectParamTree::isGroupIndex(int index)
{
    return index == kDirectGroup || index == kEchoGroup || index == kReverbGroup;
}

// Example: index 83 is group 2, position 3, so it names child 2 of the third top-level item.
// Position 0 returns the group item itself, and a missing group returns null.
QTreeWidgetItem* EffectParamTree::itemAt(int index) const
{
    if (index < 0)
        return nullptr;
    QTreeWidgetItem* group = m_editors.tree->topLevelItem(index / kGroupStride);
    const int position = index % kGroupStride;
    if (!group || position == 0)
        return group;
    return group->child(position - 1);
}

int EffectParamTree::selectedParamIndex() const
{
    // Groups and then their children are scanned in order, and each selected item overwrites
    // index, so when several items are selected the last one in tree order wins.
    int index = 0;
    for (int group = 0; group < kGroups; ++group) {
        const QTreeWidgetItem* groupItem = m_editors.tree->topLevelItem(group);
        if (!groupItem)
            continue;
        if (groupItem->isSelected())
            index = group * kGroupStride;
        for (int child = 0; child < groupItem->childCount(); ++child) {
            if (groupItem->child(child)->isSelected())
                index = group * kGroupStride + child + 1;
        }
    }
    return index;
}

quint8 EffectParamTree::byteAt(int index) const
{
    const int group = index / kGroupStride;
    const int position = index % kGroupStride;
    // Indexes out of range read as 0: index 35, for example, is position 35 of group 0, past the
    // 30 positions kept.
    if (index < 0 || group >= kGroups || position >= kPositions)
        return 0;
    return m_values[group][position];
}

quint8 EffectParamTree::pendingAt(int index) const
{
    const int group = index / kGroupStride;
    const int position = index % kGroupStride;
    if (index < 0 || group >= kGroups || position >= kPositions)
        return 0;
    return m_pending[group][position];
}

int EffectParamTree::shownValue(int index) const
{
    if (!itemAt(index))
        return 0;
    if (index == kDirectGroup)
        return byteAt(kDirectGroup) == 0 ? 1 : 0;
    return byteAt(index);
}

void EffectParamTree::on_treeWidget_itemSelectionChanged()
{
    // The guard stays up for the whole method, so the setValue and setCurrentIndex calls below
    // reach onParamEdited() but return there without storing.
    const EditGate::Writing writing(m_gate);
    const int index = selectedParamIndex();
    const bool group = isGroupIndex(index);

    m_editors.number->setType(index);
    if (group)
        fillGroupEditor(index);
    // The slider's maximum is read from the number box after setType(index), so it follows
    // whatever range the box has for this index.
    m_editors.slider->setMaximum(m_editors.number->maximum());

    const int value = shownValue(index);
    if (group)
        m_editors.choice->setCurrentIndex(value);
    else
        m_editors.number->setValue(value);
    m_editors.slider->setValue(value);
    setParamItemText(index, value, group ? m_editors.choice->currentText() : m_editors.number->text());
}

void EffectParamTree::fillGroupEditor(int index)
{
    QComboBox* choice = m_editors.choice;
    // The choice's index is saved before clear() and set back afterwards, so refilling the list
    // keeps the position it showed.
    const int remembered = choice->currentIndex();
    if (index == kDirectGroup || index == kEchoGroup) {
        choice->clear();
        choice->addItems(kOffOn);
    } else if (index == kReverbGroup) {
        choice->clear();
        choice->addItems(kReverbTypeNames);
    }
    choice->setCurrentIndex(remembered);
    rewriteGroupTexts();
}

void EffectParamTree::rewriteGroupTexts()
{
    const quint8 direct = byteAt(kDirectGroup);
    const quint8 echo = byteAt(kEchoGroup);
    const quint8 reverb = byteAt(kReverbGroup);
    const QString blank = QStringLiteral(" ");

    // Direct looks up kOffOn at 1 - byte, so a stored 0 reads "ON". A byte above 1, or a reverb
    // byte past the type list, shows a single space.
    setParamItemText(kDirectGroup, direct, direct <= 1 ? kOffOn.at(1 - direct) : blank);
    setParamItemText(kEchoGroup, echo, echo <= 1 ? kOffOn.at(echo) : blank);
    setParamItemText(kReverbGroup, reverb,
                     reverb < kReverbTypeNames.size() ? kReverbTypeNames.at(reverb) : blank);
}

void EffectParamTree::setParamItemText(int index, int flag, const QString& text)
{
    QTreeWidgetItem* item = itemAt(index);
    if (!item)
        return;
    item->setText(1, text);
    if (index != kEchoGroup && index != kReverbGroup)
        return;
    for (int child = 0; child < item->childCount(); ++child) {
        QTreeWidgetItem* childItem = item->child(child);
        Qt::ItemFlags flags = childItem->flags();
        flags.setFlag(Qt::ItemIsEnabled, flag != 0);
        childItem->setFlags(flags);
    }
}

void EffectParamTree::onParamEdited()
{
    // Changes made while the gate is writing come from this class's own loading or mirroring, so
    // they are not stored as edits.
    if (m_gate.isWriting())
        return;
    const int index = selectedParamIndex();
    const bool group = isGroupIndex(index);
    int value = 0;
    QString text;
    {
        const EditGate::Writing writing(m_gate);
        // The focused editor is the source of the edit. With no editor focused nothing is stored,
        // and a choice with no current item (index -1) is ignored.
        if (m_editors.number->hasFocus()) {
            value = m_editors.number->value();
            text = m_editors.number->text();
            m_editors.slider->setValue(value);
        } else if (m_editors.slider->hasFocus()) {
            value = m_editors.slider->value();
            if (group) {
                m_editors.choice->setCurrentIndex(value);
                text = m_editors.choice->currentText();
            } else {
                m_editors.number->setValue(value);
                text = m_editors.number->text();
            }
        } else if (m_editors.choice->hasFocus() && m_editors.choice->currentIndex() >= 0) {
            value = m_editors.choice->currentIndex();
            text = m_editors.choice->currentText();
            m_editors.slider->setValue(value);
        } else {
            return;
        }
    }
    store(index, value);
    if (index == kReverbGroup)
        REVERB_PRESET(quint8(value));
    setParamItemText(index, value, text);
}

void EffectParamTree::store(int index, int value)
{
    const int group = index / kGroupStride;
    const int position = index % kGroupStride;
    if (group >= kGroups || position >= kPositions)
        return;
    // Direct is stored inverted: an editor value of 1 (on) is kept as 0.
    if (index == kDirectGroup)
        m_values[0][0] = value == 0 ? 1 : 0;
    else
        m_values[group][position] = quint8(value);
    quint8& pending = m_pending[group][position];
    // The counter stops at 255 instead of wrapping back to 0.
    if (pending < 0xff)
        ++pending;
}

void EffectParamTree::REVERB_PRESET(quint8 type)
{
    // Types 0 and 1 both use column 0, and types past 18 use the last column: type 20 gives
    // min(20, 18) - 1 = 17.
    const int column = type == 0 ? 0 : std::min<int>(type, kReverbPresetTypes) - 1;
    QTreeWidgetItem* reverb = itemAt(kReverbGroup);
    for (int row = 0; row < kReverbPresetRows; ++row) {
        const quint8 value = g_reverbPresets[row][column];
        // Preset bytes are written straight into m_values, so, unlike store(), they leave the
        // pending counters unchanged.
        m_values[kReverbGroup / kGroupStride][row + 1] = value;
        if (reverb && row < reverb->childCount())
            reverb->child(row)->setText(1, presetText(row, value));
    }
}
