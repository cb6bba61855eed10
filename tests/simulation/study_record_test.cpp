// What a study keeps of each calculated file: the SHA-256 of the
// parameter file, the record read back as written, a record only in a
// whole set, and the progress line of a study.
#include "simulation/study_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "simulation/result_set.h"
#include "simulation/study.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

// FIPS 180-4's examples and the padding's edges: 55 bytes fill one block
// with the length, 56 need a second block, 64 are a whole block.
TEST(Sha256Test, GivesThePublishedDigests)
{
    struct Case {
        std::string Bytes;
        const char* Digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.Bytes), c.Digest) << c.Bytes.size() << " bytes";
}

TEST(Sha256Test, AgreesWithSha256sumAroundEveryBlockEdge)
{
    if (std::system("command -v sha256sum >/dev/null 2>&1") != 0) GTEST_SKIP() << "sha256sum is not installed";
    const test::TempDir dir;
    for (const std::size_t size : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
        test::writeBytes(dir.file("bytes"), bytes);
        const test::CommandResult r = test::runCommand("sha256sum " + test::shellQuote(dir.file("bytes")));
        ASSERT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out.substr(0, 64), sha256Hex(bytes)) << size;
    }
}

StudyRecord sampleRecord()
{
    StudyRecord r;
    r.ParametersSha256 = sha256Hex("Soil moisture=0,15\n");
    r.Options = "decimal_separator=,;field=0;strict=0";
    r.Values.Levels = {{"343.179565", "0ч5д1м02г"}, {"237.5", "1ч5д1м02г"}};
    r.Values.FloorTotal = "73.12";
    r.Values.FloorTotalDate = "1ч5д1м02г";
    r.Values.Sums[0] = "1";
    r.Values.Sums[1] = "2";
    r.Values.Sums[2] = "3.5";
    r.Values.Seconds = "4.25";
    return r;
}

TEST(StudyRecordTest, ReadsBackWhatItWrote)
{
    const StudyRecord written = sampleRecord();
    const std::optional<StudyRecord> read = parseStudyRecord(studyRecordText(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ParametersSha256, written.ParametersSha256);
    EXPECT_EQ(read->Options, written.Options);  // quoted for its comma
    EXPECT_EQ(read->Values.Levels, written.Values.Levels);
    EXPECT_EQ(read->Values.FloorTotal, "73.12");
    EXPECT_EQ(read->Values.FloorTotalDate, "1ч5д1м02г");
    EXPECT_EQ(read->Values.Sums[2], "3.5");
    EXPECT_EQ(read->Values.Seconds, "4.25");
}

TEST(StudyRecordTest, RefusesARecordCutShortOrOfOtherColumns)
{
    const std::string text = studyRecordText(sampleRecord());
    EXPECT_FALSE(parseStudyRecord(text.substr(0, text.find('\n') + 1)));  // the header alone
    EXPECT_FALSE(parseStudyRecord(text.substr(0, text.size() - 6)));      // a row cut short
    EXPECT_FALSE(parseStudyRecord("file,folder,status\na,b,ok\n"));
    std::string otherHash = text;
    otherHash.replace(otherHash.find('\n') + 1, 64, "abc");
    EXPECT_FALSE(parseStudyRecord(otherHash));
}

// A record counts only in a whole set: listed, no move under way or cut
// off, every listed file there.
TEST(StudyRecordTest, ARecordCountsOnlyInAWholeSet)
{
    const test::TempDir dir;
    const std::filesystem::path folder = dir.file("v");
    std::filesystem::create_directories(folder);
    const std::string record = studyRecordText(sampleRecord());
    test::writeBytes(dir.file("v/study_record.csv"), record);
    test::writeBytes(dir.file("v/levels.csv"), "level,name,max_loss,date\n");
    EXPECT_FALSE(wholeSetRecord(folder)) << "no list of the set";

    test::writeBytes(dir.file("v/.kellerix-results"), "levels.csv\nstudy_record.csv\n");
    ASSERT_TRUE(wholeSetRecord(folder));
    EXPECT_EQ(wholeSetRecord(folder)->Values.Seconds, "4.25");

    test::writeBytes(dir.file("v/.kellerix-moving"), "levels.csv\n");
    EXPECT_FALSE(wholeSetRecord(folder)) << "a move cut off";
    std::filesystem::remove(dir.file("v/.kellerix-moving"));

    std::filesystem::create_directories(dir.file("v/.kellerix-new"));
    test::writeBytes(dir.file("v/.kellerix-new/.kellerix-results"), "levels.csv\n");
    EXPECT_FALSE(wholeSetRecord(folder)) << "a decided set waiting to move in";
    std::filesystem::remove_all(dir.file("v/.kellerix-new"));

    std::filesystem::remove(dir.file("v/levels.csv"));
    EXPECT_FALSE(wholeSetRecord(folder)) << "a listed file missing";
    test::writeBytes(dir.file("v/levels.csv"), "level,name,max_loss,date\n");
    test::writeBytes(dir.file("v/.kellerix-results"), "levels.csv\n");
    EXPECT_FALSE(wholeSetRecord(folder)) << "the record not in the set";
}

TEST(StudyTallyTest, TellsDoneFailedLeftAndTheTimeLeft)
{
    StudyTally t;
    t.Total = 6;
    t.Done = 3;
    t.Reused = 1;
    t.Failed = 1;
    EXPECT_EQ(studyTallyText(t), "готово 3 из 6 (из них прежних 1), с ошибкой 1, осталось 2");
    t.SecondsLeft = 125.4;
    EXPECT_EQ(studyTallyText(t), "готово 3 из 6 (из них прежних 1), с ошибкой 1, осталось 2, еще около 2 мин 05 с");
    t.Reused = 0;
    t.Done = 5;
    t.Failed = 1;
    EXPECT_EQ(studyTallyText(t), "готово 5 из 6, с ошибкой 1, осталось 0");

    EXPECT_EQ(durationText(0.4), "0 с");
    EXPECT_EQ(durationText(59.4), "59 с");
    EXPECT_EQ(durationText(60), "1 мин 00 с");
    EXPECT_EQ(durationText(3599), "59 мин 59 с");
    EXPECT_EQ(durationText(3600 + 7 * 60 + 20), "1 ч 07 мин");
    EXPECT_EQ(durationText(-5), "0 с");
}

}  // namespace
}  // namespace kellerix
