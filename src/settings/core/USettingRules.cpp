/*
 * Holds the settings dialog's rules that need no window: area-list positions mapped to region
 * numbers and back, the test for preset rows the settings page keeps, a guard around the dialog's
 * catalogue transaction, and the write of chosen keys to System.ini. The guard records the
 * connection's nesting level and transaction number when it is built. Lost compares them with the
 * live values. Finish unwinds nested levels left open before it commits or rolls back, so the
 * destructor's rollback covers every exit that did not commit.
 */
#include "settings/core/USettingRules.h"

#include "app/UAppContext.h"
#include "app/UCommon.h"
#include "app/UIniFile.h"
#include "app/UUserFiles.h"
#include "catalogue/UDMComm.h"

#include <cstdio>

namespace zelt {

namespace {

const QString kSystem = QStringLiteral("System");

}  // namespace

int AreaRegionForEntry(int entryCount, int position) {
    // With one entry, position 0 stands for region 1.
    if (entryCount == 1) return 1;
    // With three entries the last position skips region 2: positions 0, 1 and 2 give regions 0, 1
    // and 3.
    if (entryCount == 3 && position == 2) return 3;
    return position;
}

int AreaEntryForRegion(int entryCount, int region) {
    // Found by searching the forward mapping: AreaEntryForRegion(3, 3) finds position 2, while
    // region 2 in a three-entry list matches nothing and gives -1.
    for (int position = 0; position < entryCount; ++position)
        if (AreaRegionForEntry(entryCount, position) == region) return position;
    return -1;
}

bool IsProtectedValueRow(qint64 recNumber) {
    // Both ranges are inclusive: 104 and 657 are protected, 110 and 651 are not.
    return (recNumber >= 104 && recNumber <= 109) || (recNumber >= 652 && recNumber <= 657);
}

TDialogTransaction::TDialogTransaction(TDMComm& db) : FDb(db) {
    FOpen = FDb.BeginTrans();
    FLevel = FDb.TransactionLevel();
    FNumber = FDb.TransactionNumber();
    if (!FOpen)
        std::fprintf(stderr, "ZELT: settings: cannot begin a transaction: %s\n",
                     qPrintable(FDb.LastError));
}

TDialogTransaction::~TDialogTransaction() {
    if (FOpen) Rollback();
}

bool TDialogTransaction::Lost() const {
    // Lost only while still open, when the level fell below ours or another transaction now holds
    // the connection's number.
    return FOpen && (FDb.TransactionLevel() < FLevel || FDb.TransactionNumber() != FNumber);
}

bool TDialogTransaction::Commit() {
    return Finish(true);
}

bool TDialogTransaction::Rollback() {
    return Finish(false);
}

bool TDialogTransaction::Finish(bool commit) {
    if (!FOpen) return false;
    if (Lost()) {
        // Nothing of ours is left to commit or to roll back.
        FOpen = false;
        return false;
    }
    // Marked closed before any engine call, so a second Finish or the destructor does nothing even
    // when the calls below fail.
    FOpen = false;
    // A nested step that was left open belongs to this transaction: it goes back first.
    while (FDb.TransactionLevel() > FLevel)
        if (!FDb.RollbackTrans()) break;
    if (FDb.TransactionLevel() != FLevel) return false;  // the connection was closed meanwhile
    const bool ok = commit ? FDb.CommitTrans() : FDb.RollbackTrans();
    if (!ok) {
        std::fprintf(stderr, "ZELT: settings: cannot %s the changes: %s\n",
                     commit ? "commit" : "roll back", qPrintable(FDb.LastError));
        // A commit that failed leaves nothing half done.
        if (commit && FDb.TransactionLevel() == FLevel) FDb.RollbackTrans();
    }
    return ok;
}

bool WriteSystemSettings(const TSystemSettingsWrite& keys, const QString& stamp) {
    TMemIniFile ini = OpenSystemIni();
    const QString path = ini.FileName();
    if (keys.DefaultLanguage)
        ini.WriteString(kSystem, QStringLiteral("DefaultLanguage"), *keys.DefaultLanguage);
    if (keys.AreaProduct)
        ini.WriteInteger(kSystem, QStringLiteral("AreaProduct"), *keys.AreaProduct);
    if (keys.UnitFreedom) ini.WriteBool(kSystem, QStringLiteral("UnitFreedom"), *keys.UnitFreedom);
    if (keys.DefaultSchemeID)
        ini.WriteInteger(kSystem, QStringLiteral("DefaultSchemeID"), *keys.DefaultSchemeID);
    if (!ini.UpdateFile()) return false;
    // The program folder's file keeps the time the update compares; the user's own has none.
    if (!stamp.isEmpty() && !ini.Layered()) {
        QString error;
        if (!SetFileStamp(path, stamp, &error))
            std::fprintf(stderr, "ZELT: cannot set the time of %s: %s\n", qPrintable(path),
                         qPrintable(error));
    }
    return true;
}

}  // namespace zelt
