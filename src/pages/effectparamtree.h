#pragma once

#include <QObject>
#include <QString>

#include <array>

class CMultSpinBox;
class EditGate;
class QComboBox;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;

// Reverb presets of the effect tree: row r holds the value of reverb tree
// position r + 1 (pre-delay, time, pre-high-pass, tone gain, high damping,
// gate threshold) for each reverb type 1 to 18 (column = type - 1).
inline constexpr int kReverbPresetRows = 6;
inline constexpr int kReverbPresetTypes = 18;
extern const quint8 g_reverbPresets[kReverbPresetRows][kReverbPresetTypes];

// The effect page's tree of further effect parameters, in three groups
// (Direct, ECHO, REVERB), edited with one shared editor: a slider plus either
// the number box (child items) or the choice box (group items).
//
// A parameter's index is 40 x group + position; position 0 is the group item
// itself, position c + 1 its child c. The tree keeps a byte and a pending
// counter per position; nothing sends them, so the counters only count
// edits. The Direct group's own byte is kept inverted (0 on, 1 off). Choosing a reverb type in the REVERB
// group fills the reverb positions 1 to 6 from its preset. The children of ECHO and REVERB are enabled only
// while their group byte is not 0.
class EffectParamTree : public QObject
{
    Q_OBJECT

public:
    static constexpr int kGroups = 3;
    static constexpr int kPositions = 30;
    static constexpr int kGroupStride = 40;
    static constexpr int kDirectGroup = 0;
    static constexpr int kEchoGroup = 40;
    static constexpr int kReverbGroup = 80;

    struct Editors
    {
        QTreeWidget* tree;
        CMultSpinBox* number;
        QComboBox* choice;
        QSlider* slider;
    };

    EffectParamTree(const Editors& editors, EditGate& gate, QObject* parent = nullptr);

    // Makes the Direct group current and selected, which loads the editor.
    void selectFirstGroup();

    // Index of the selected item; 0 when nothing is selected.
    int selectedParamIndex() const;
    quint8 byteAt(int index) const;
    quint8 pendingAt(int index) const;

    void setParamItemText(int index, int flag, const QString& text);
    void fillGroupEditor(int index);
    // Writes the three group items' value texts from their bytes again.
    void rewriteGroupTexts();
    void REVERB_PRESET(quint8 type);

public slots:
    void on_treeWidget_itemSelectionChanged();
    void onParamEdited();

private:
    static bool isGroupIndex(int index);
    QTreeWidgetItem* itemAt(int index) const;
    // What the editor shows for the parameter (the Direct group byte shown as on = 1).
    int shownValue(int index) const;
    void store(int index, int value);

    Editors m_editors;
    EditGate& m_gate;
    std::array<std::array<quint8, kPositions>, kGroups> m_values{};
    std::array<std::array<quint8, kPositions>, kGroups> m_pending{};
};
