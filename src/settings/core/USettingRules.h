#pragma once
// The rules of the settings dialog that need no window: the sales areas and their region
// numbers, the protected preset rows, the dialog's catalogue transaction and what the dialog
// leaves in System.ini.

#include <QString>

#include <optional>

namespace zelt {

class TDMComm;

// The area list's entries come from the language file; their positions stand for region
// numbers (AreaProduct: 0 ASIA, 1 EUROPE, 2 SOUTHAMERICA, 3 NORTHAMERICA). A list of one entry
// offers region 1; a list of three offers 0, 1 and 3; any other list offers its positions.
int AreaRegionForEntry(int entryCount, int position);
// The entry that stands for a region, or -1 when the list has none.
int AreaEntryForRegion(int entryCount, int region);

// Preset rows that the settings page never deletes: the pad counts (RecNumber 104 to 109) and
// the safety factors (652 to 657).
bool IsProtectedValueRow(qint64 recNumber);

// The one catalogue transaction of a settings dialog: begun when the dialog is made, committed
// on a saved answer and rolled back on any other end, also when the dialog goes without an
// answer. Work inside it may nest transactions of its own.
class TDialogTransaction {
public:
    explicit TDialogTransaction(TDMComm& db);
    ~TDialogTransaction();  // rolls back when still open
    TDialogTransaction(const TDialogTransaction&) = delete;
    TDialogTransaction& operator=(const TDialogTransaction&) = delete;

    // Begun and still in force: the engine has not given it up (see Lost).
    bool Open() const { return FOpen && !Lost(); }
    // Begun, but the engine rolled it back on its own (a statement failed on a full disk): what
    // the dialog changed is gone, and nothing more may be written.
    bool Lost() const;
    bool Commit();
    bool Rollback();

private:
    bool Finish(bool commit);
    TDMComm& FDb;
    int FLevel = 0;   // the connection's level inside ours
    int FNumber = 0;  // the connection's number of our transaction
    bool FOpen = false;
};

// Keys of section "System" that the settings flow writes; the unset ones stay as they are.
struct TSystemSettingsWrite {
    std::optional<QString> DefaultLanguage;
    std::optional<int> AreaProduct;
    std::optional<bool> UnitFreedom;
    std::optional<int> DefaultSchemeID;
};

// Writes the keys to System.ini in one atomic update, then gives the file back the time stamp
// it had when the program started (when `stamp` is not empty). False, with a log line, when
// the file cannot be written; a stamp that cannot be set is logged only.
bool WriteSystemSettings(const TSystemSettingsWrite& keys, const QString& stamp);

}  // namespace zelt
