/*
 * Tests the update script helpers against a temporary program folder. RemoveUpdateLeftovers clears
 * update.sh, ZELT.bak and TmpVersion.ini but keeps the program itself. AppendUpdateEnding adds the
 * closing lines to update.sh, with the restart line only when asked. StartPreparedUpdate launches
 * the script only once the context's UpdatePrepared flag is set. The last test appends the ending
 * before starting, and relies on the script removing itself.
 */
#include "app/UUpdateScript.h"
#include "support/ZeltTestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace zelt;
using zelt::test::ReadFile;
using zelt::test::TTempProgramFolder;

namespace {

TEST(UpdateScript, LeftoversOfAnEarlierUpdateGoAtStartUp) {
    TTempProgramFolder folder;
    folder.Write("update.sh", "echo old\n");
    folder.Write("ZELT.bak", "old program");
    folder.Write("TmpVersion.ini", "[FileInfo]\n");  // of a run that was cut off
    folder.Write("ZELT", "program");
    RemoveUpdateLeftovers();
    EXPECT_FALSE(QFile::exists(folder.File("update.sh")));
    EXPECT_FALSE(QFile::exists(folder.File("ZELT.bak")));
    EXPECT_FALSE(QFile::exists(folder.File("TmpVersion.ini")));
    EXPECT_TRUE(QFile::exists(folder.File("ZELT")));
    // A second call on a folder without leftovers must not fail, and ZELT stays.
    RemoveUpdateLeftovers();  // nothing left: nothing happens
}

TEST(UpdateScript, EndingLines) {
    TTempProgramFolder folder;
    // With no script present, true makes one from a shebang line, then puts the restart line
    // before the cleanup line.
    ASSERT_TRUE(AppendUpdateEnding(true));
    QByteArray script = ReadFile(folder.File("update.sh"));
    EXPECT_TRUE(script.startsWith("#!/bin/sh\n"));
    EXPECT_TRUE(script.endsWith(QByteArray(kRestartLine) + "\n" + kCleanupLine + "\n"));

    // An existing script keeps its lines; false appends only the cleanup line, with no restart
    // line.
    folder.Write("update.sh", "#!/bin/sh\nmv ZELT.bak ZELT\n");
    ASSERT_TRUE(AppendUpdateEnding(false));
    EXPECT_EQ(ReadFile(folder.File("update.sh")),
              QByteArray("#!/bin/sh\nmv ZELT.bak ZELT\n") + kCleanupLine + "\n");
}

TEST(UpdateScript, APreparedScriptRunsDetachedAndRemovesItself) {
    TTempProgramFolder folder;
    // The cd into the script's own folder makes ran.txt land beside it, whatever the working
    // directory of the detached run.
    folder.Write("update.sh",
                 "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\necho done > ran.txt\n");
    ASSERT_TRUE(AppendUpdateEnding(false));
    // update.sh exists, but without UpdatePrepared it is not started.
    EXPECT_FALSE(StartPreparedUpdate());  // nothing was prepared
    folder.Context().UpdatePrepared = true;
    ASSERT_TRUE(StartPreparedUpdate());
    QElapsedTimer t;
    t.start();
    while (QFile::exists(folder.File("update.sh")) && t.elapsed() < 10000) QThread::msleep(20);
    EXPECT_FALSE(QFile::exists(folder.File("update.sh")));
    EXPECT_EQ(ReadFile(folder.File("ran.txt")), "done\n");
}

}  // namespace
