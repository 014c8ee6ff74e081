#pragma once

#include "device/devicerecords.h"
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
class CodeTable;
class LinkProgressDialog;
struct AllDataFile;
class LockCover;
class QTableWidget;

// The program memory page. It lists the processor's user programs (1 to 30)
// and presets (31 to 45) by name, recalls, stores and deletes them, reads the
// names again, and keeps programs in files on the PC.
//
// It also owns the block store of the processor's programs and moves whole
// 512-byte programs between the processor and the store, eight 64-byte chunks
// at a time; the current program (program 0) that arrives this way becomes
// g_programImage and is announced to every page.
//
// The page runs one program-memory operation at a time: a click while one
// waits for the processor is refused.
class FormProg : public ChannelPage
{
    Q_OBJECT

public:
    static constexpr int kBlockStoreSize = 30000;
    static constexpr int kFlagRows = 50;
    static constexpr int kFlagsPerRow = 15;
    static constexpr int kHighestStoredProgram = 47; // replies are bounded to it
    static constexpr int kHighestChunk = 10; // replies are bounded to it
    static constexpr int kHighestRequestedProgram = 48; // above: program 1
    static constexpr int kLastChunk = PROGRAM_CHUNK_COUNT - 1;
    static constexpr int kUserTab = 0;
    static constexpr int kPresetTab = 1;
    static constexpr int kNameBytes = 15;

    explicit FormProg(QWidget* parent = nullptr);
    ~FormProg() override;

    // Reads one program from the processor into the store; blocks (with the
    // event loop running) until its eighth chunk is in, for at most about
    // 5.5 s, and leaves the busy level at 0. True when all eight chunks of
    // this request arrived.
    bool requestProgramBlock(unsigned char program);

    // Writes 512 bytes to the processor as program `program`, chunk by chunk,
    // each one only after the previous one was acknowledged. False at the
    // first chunk without acknowledgement; the rest is then not sent.
    bool writeProgramBlock(unsigned char program, const unsigned char* data);

    bool isProgramBlockComplete(unsigned char program) const;
    void clearProgramBlockFlags(unsigned char program);

    // The stored block of a program (0 to 47), 512 bytes.
    const quint8* programBlock(int program) const;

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
    static constexpr int kReadWaitMs = 5500;
    static constexpr int kWriteAckWaitMs = 500;
    static constexpr quint8 kMarked = 100;
    static constexpr quint8 kAckThreshold = 8;
    static constexpr int kUsedFlagCount = 60;
    static constexpr int kNameCount = 100;
    static constexpr int kKeptNames = 80;
    static constexpr int kWriteBufferSize = 600;

    class Operation;
    class ProgressRun;

    void onChunkRead(int program, int chunk);
    void onChunkWritten(int program, int chunk);
    void onProgramName(int program);
    void publishCurrentProgram(int program);
    quint8* chunkAt(int program, int chunk);
    void clearBlockStore();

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
    bool passesCheck(const CodeTable& table, const BilingualText& notSent, QStringList* tablesNotSent);
    // Re-reads the program the export names; false (after telling) when it
    // did not arrive whole and signed.
    bool rereadForExport();

    std::unique_ptr<Ui::FormProg> m_ui;
    std::array<quint8, kWriteBufferSize> m_writeBuffer{};
    std::array<quint8, kBlockStoreSize> m_blocks{};
    std::array<std::array<quint8, kFlagsPerRow>, kFlagRows> m_chunkFlags{};
    std::array<qint8, kUsedFlagCount> m_usedFlags{};
    quint8 m_writeAck = 0;
    std::array<QString, kNameCount> m_names;
    quint8 m_recallMark = 0;
    // The program whose block the pending Recall makes the current program.
    int m_recallProgram = -1;
    LinkProgressDialog* m_progress = nullptr;
    std::unique_ptr<LockCover> m_lockCover;
    bool m_operationRunning = false;
    // The chunk whose acknowledgement the block writer waits for; -1 none.
    int m_awaitedWriteProgram = -1;
    int m_awaitedWriteChunk = -1;
};
