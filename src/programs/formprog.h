#pragma once

#include "pagebase/channelpage.h"
#include "programs/programfile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace Ui {
class FormProg;
}
class CodeTableRecord;
class ProgressWindow;
struct AllDataFile;
class LockCover;
class ProgramTransfer;
class QTableWidget;

// The program memory page. It lists the processor's user programs (1 to 30)
// and presets (31 to 45) by name, recalls, stores and deletes them, reads the
// names again, and keeps programs in files on the PC: single programs and
// groups of them, and the all-data file, which also carries the setup
// records. Whole programs move through the top-level object's program
// transfer.
//
// The page runs one program-memory operation at a time: a click while one
// waits for the processor is refused.
class FormProg : public ChannelPage
{
    Q_OBJECT

public:
    static constexpr int kUserTab = 0;
    static constexpr int kPresetTab = 1;
    static constexpr int kNameBytes = 15;

    explicit FormProg(QWidget* parent = nullptr);
    ~FormProg() override;

    // Shows a program's used flag and name in its table row and keeps the name.
    void setProgramRow(quint8 program, qint8 used, const QString& name);

public slots:
    void onRefresh(int code, int a, int b) override;

private slots:
    void on_btnclose_clicked();
    void on_btn_reload_clicked();
    void on_btn_openfile_clicked();
    void on_btn_delete_all_clicked();
    void on_btn_savefile_clicked();
    void on_btn_ref_clicked();
    void on_btn_save_clicked();
    void on_btn_deleta_a_clicked();
    void on_btn_allsavefile_clicked();
    void on_btn_allopenfile_clicked();
    void on_btn_outtext_clicked();

private:
    static constexpr int kUsedFlagCount = 60;
    static constexpr int kNameCount = 100;
    static constexpr int kKeptNames = 80;
    static constexpr int kWriteBufferSize = 600;

    class Operation;
    class ProgressRun;

    static ProgramTransfer& transfer();
    void onProgramName(int program);

    void tick() override;
    void setLanguageTexts() override;
    void setupTables();
    void updateButtonVisibility();
    bool isUserTab() const;
    int selectedProgram() const;
    void selectRow(QTableWidget* table, int row);
    void setProgress(int value);
    // Asks the Yes/No question of a delete; true on Yes.
    bool askDelete(const BilingualText& question);

    // Asks for a file of the kind; the chosen path (empty when cancelled) and
    // the variant it gets.
    QString chooseFile(const ProgramFile::Kind& kind, bool save, ProgramFile::Variant* variant);
    void saveFile(const ProgramFile::Kind& kind);
    void openFile(const ProgramFile::Kind& kind);
    // The one warning at the end of a load: the programs that were not
    // written and the code tables that were not sent, each with its reason.
    void warnNotDownloaded(const QList<int>& programs, const QStringList& tables);
    // The blocks a file of the variant holds, read from the processor; empty
    // when one could not be read.
    QByteArray readFileBlocks(const ProgramFile::Kind& kind, ProgramFile::Variant variant);
    // Writes m_writeBuffer as the program, trying twice; warns when both failed.
    bool writeBufferTwice(int program);
    void loadSingle(const ProgramFile::Kind& kind, const QByteArray& bytes);
    void loadAll(const ProgramFile::Kind& kind, const QByteArray& bytes);
    // Programs first to first + count - 1 read from the processor, one after
    // the other; empty when one could not be read in two tries.
    QByteArray readBlocks(int first, int count, int progressStep, const BilingualText& label);
    // Writes block as the program (trying twice) or deletes the program, then
    // asks twice for its name. False when the write failed.
    bool downloadBlock(int program, const char* block, bool write, int pauseBeforeNamesMs,
                       int pauseAfterNamesMs);
    void downloadAllData(const AllDataFile& file);
    // True when no two keys of the table share a code; otherwise adds
    // notSent and the repeated codes to tablesNotSent.
    bool passesCheck(const CodeTableRecord& table, const BilingualText& notSent, QStringList* tablesNotSent);
    // Re-reads the program the export names; false (after telling) when it
    // did not arrive whole and signed.
    bool rereadForExport();

    std::unique_ptr<Ui::FormProg> m_ui;
    std::array<quint8, kWriteBufferSize> m_writeBuffer{};
    std::array<qint8, kUsedFlagCount> m_usedFlags{};
    std::array<QString, kNameCount> m_names;
    ProgressWindow* m_progress = nullptr;
    std::unique_ptr<LockCover> m_lockCover;
    bool m_operationRunning = false;
};
