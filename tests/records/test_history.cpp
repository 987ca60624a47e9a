// Records saved from the result page and reopened from the History button, as a user does it.

#include "WizardFixture.h"

#include "app/UNumberFormat.h"
#include "records/URecord.h"
#include "records/URecordFile.h"
#include "selection/UWizardTables.h"

#include <QDir>
#include <QFileDialog>
#include <QProgressBar>
#include <QTextEdit>

#include <cerrno>
#include <cstring>

using namespace zelt;

namespace {

class History : public test::WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        AnswerFileDialogs();
    }
    void TearDown() override {
        SetLocaleDecimalSeparator(QChar());
        WizardFixture::TearDown();
    }
    void Save(const QString& file) {
        fileAnswer = file;
        Click("SkbSave_Result");
    }
    QStringList Results() const {
        QStringList values;
        for (const char* e : {"Edtzuidazhenkongyali_out", "Edtxizhuoyingdashijian_out",
                              "Edtanquanlv_out", "Edtpohuaiyingdashijian_out",
                              "Edtkongqixiaofeiliang_out", "Edtbiyaozhenkongbengliuliang_out"})
            values << Get<QTextEdit>(e)->toPlainText();
        return values;
    }

    // The first line where two records part, or "" when they are the same bytes.
    static std::string FirstDifference(const QByteArray& a, const QByteArray& b) {
        if (a == b) return {};
        const QList<QByteArray> x = a.split('\n'), y = b.split('\n');
        for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
            if (x.value(i) != y.value(i)) return (x.value(i) + " <> " + y.value(i)).toStdString();
        return "same lines, other bytes";
    }
};

// Opened, saved and opened again: the same bytes and the same result.
TEST_F(History, EveryExampleComesBackAsItWasSaved) {
    const struct {
        const char* name;
        QChar separator;
        TOperateType mode;
    } cases[] = {
        {"selection-row0-ejector.SEL", '.', otSelect},
        {"ejector-valves-circuit3.SEL", ',', otSelect},
        {"selection-row2-vacuum-unit.SEL", '.', otSelect},
        {"selection-row3-pump-line.SEL", '.', otSelect},
        {"ejector-circuit1.CAL", '.', otCalc},
        {"vacuum-unit-circuit6.CAL", '.', otCalc},
        {"pump-line-circuit8.CAL", '.', otCalc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLocaleDecimalSeparator(c.separator);
        OpenFromHistory(test::ExampleFile(c.name));
        ASSERT_TRUE(W);
        EXPECT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
        EXPECT_EQ(Ctx().OperateType, c.mode);
        EXPECT_FALSE(QFile::exists(folder.File("Tem.ini")));
        const QStringList first = Results();
        EXPECT_FALSE(first.first().isEmpty());
        const QString saved = folder.File(QStringLiteral("copy"));
        QFile::remove(saved + RecordExtension(c.mode == otSelect));
        Save(saved);
        const QString file = saved + RecordExtension(c.mode == otSelect);
        EXPECT_EQ(FirstDifference(test::ReadFile(file), test::ReadFile(test::ExampleFile(c.name))),
                  "");
        OpenFromHistory(file);
        EXPECT_EQ(Results(), first);
        messages.clear();
    }
}

TEST_F(History, ARecordReadsTheSameWithEitherDecimalSeparator) {
    SetLocaleDecimalSeparator(QLatin1Char(','));
    OpenFromHistory(test::ExampleFile("ejector-valves-circuit3.SEL"));
    const double comma = Ctx().CalcOutput.ResponseTime;
    const double tube = Ctx().CalcInput.TubeLength;
    SetLocaleDecimalSeparator(QLatin1Char('.'));
    OpenFromHistory(test::ExampleFile("ejector-valves-circuit3.SEL"));
    EXPECT_DOUBLE_EQ(Ctx().CalcOutput.ResponseTime, comma);
    EXPECT_DOUBLE_EQ(Ctx().CalcInput.TubeLength, tube);
    EXPECT_EQ(Get<QComboBox>("CbTubeLength")->currentText(), "2");
}

// Opening a record writes nothing: on a full disk it opens as on any other, and a save that
// the disk refuses says why.
TEST_F(History, ARecordOpensOnAFullDisk) {
    SetLocaleDecimalSeparator(QLatin1Char(','));
    {
        const test::TFileSizeLimit full(0);
        OpenFromHistory(test::ExampleFile("ejector-valves-circuit3.SEL"));
        ASSERT_TRUE(W);
        EXPECT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(Get<QComboBox>("CbTubeLength")->currentText(), "2");

        Save(folder.File("full"));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))))
            << messages.first().toStdString();
    }
    EXPECT_EQ(QDir(folder.Path())
                  .entryList({"*.SEL", "Tem.ini", ".*zelt-tmp*"}, QDir::Files | QDir::Hidden),
              QStringList());
}

TEST_F(History, SavingAsksBeforeReplacingAndWritesWhole) {
    ASSERT_TRUE(New(otSelect));
    const char* next[] = {"SkbNext_huilu", "SkbNext_PT", "SkbNext_Tube", "SkbNext_EJ"};
    for (const char* b : next) Click(b);
    ASSERT_EQ(W->CurrentPage(), pgResult);
    const QString base = folder.File("job");
    Save(base + ".sel");  // lower case: the extension is added
    EXPECT_TRUE(QFile::exists(base + ".sel.SEL"));
    EXPECT_TRUE(messages.isEmpty());
    Save(base + ".SEL");
    ASSERT_TRUE(QFile::exists(base + ".SEL"));
    const QByteArray first = test::ReadFile(base + ".SEL");
    EXPECT_TRUE(first.startsWith("[History]\r\nSoftName=ZELT1\r\nOperateType=otSelect\r\n"));
    // Replacing asks; No keeps the old record.
    test::WriteFile(base + ".SEL", "old");
    answer = QMessageBox::No;
    Save(base);
    EXPECT_EQ(messages, QStringList{Message("MSG0033")});
    EXPECT_EQ(test::ReadFile(base + ".SEL"), "old");
    answer = QMessageBox::Yes;
    Save(base);
    EXPECT_EQ(test::ReadFile(base + ".SEL"), first);
    // Cancelling the dialog writes nothing.
    fileAnswer = QString();
    Click("SkbSave_Result");
    EXPECT_FALSE(QFile::exists(folder.File("job.CAL")));
}

// Files that are no record of this program, or damaged ones: a message, never a crash, and
// the window on screen stays as it was when the file is refused.
TEST_F(History, DamagedAndForeignFilesAreRefusedOrOpenedSafely) {
    ASSERT_TRUE(New(otSelect));
    QPointer<TFrmActuatorSelection> before = W;
    const QByteArray example = test::ReadFile(test::ExampleFile("selection-row0-ejector.SEL"));
    QByteArray big(50 * 1024 * 1024, 'x');
    big.prepend("[History]\nSoftName=nope\n");
    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"history-only.SEL", "[History]\r\n"},
        {"foreign.SEL", "[Settings]\r\nSoftName=ZELT1\r\nvalue=1\r\n"},
        {"binary.SEL", QByteArray("\x00\x01\x02\xff\xfe[History]\x00SoftName=ZELT1", 29)},
        {"big.SEL", big},
    };
    for (const auto& f : refused) {
        SCOPED_TRACE(f.name);
        folder.Write(f.name, f.bytes);
        messages.clear();
        OpenFromHistory(folder.File(f.name));
        EXPECT_EQ(messages, QStringList{Message("MSG0032")});
        EXPECT_EQ(W.data(), before.data());
    }
    messages.clear();
    OpenFromHistory(folder.File("no-such-file.SEL"));
    EXPECT_EQ(messages, QStringList{Message("MSG0032")});
    messages.clear();
    OpenFromHistory(QStringLiteral("   "));
    EXPECT_EQ(messages.size(), 1);

    // Keys in another case open the same record.
    QByteArray lower = example;
    lower.replace("CalcInput.", "calcinput.");
    folder.Write("lower.SEL", lower);
    messages.clear();
    OpenFromHistory(folder.File("lower.SEL"));
    EXPECT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();

    // A record cut short opens with the defaults of what is missing, and says what failed.
    folder.Write("cut.SEL", example.left(700));
    messages.clear();
    OpenFromHistory(folder.File("cut.SEL"));
    EXPECT_FALSE(QFile::exists(folder.File("Tem.ini")));
    EXPECT_EQ(messages.size(), 1);

    // A record naming a device the catalogue no longer has: the message names it.
    QByteArray gone = example;
    gone.replace("CalcInput.EJ_ID=101", "CalcInput.EJ_ID=987654");
    folder.Write("gone.SEL", gone);
    messages.clear();
    OpenFromHistory(folder.File("gone.SEL"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("987654"));
    EXPECT_NE(W->CurrentPage(), pgResult);
    EXPECT_FALSE(shell->skbHistory->isHidden());
    EXPECT_TRUE(shell->Gue1->isHidden());
}

}  // namespace
