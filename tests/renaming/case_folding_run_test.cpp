// Runs and undos in a folder that finds names ignoring case, on real FUSE
// mounts (a FAT image through fusefat; foldfs): swaps and cycles across case
// and changes of case alone take their names in one run without numbers, and
// one Undo brings every name back as it was spelled. Skips where mounting is
// impossible.

#include <gtest/gtest.h>

#include "run_fixture.h"
#include "support/fuse_mount.h"

using namespace brindle;
using brindle::test::FuseMount;
using brindle::test::RunFixture;

namespace {

struct CaseRow {
    const char* name;
    const char* newName;
};

struct FoldingCase {
    const char* title;
    std::vector<CaseRow> rows;
    std::vector<const char*> outside;  // files not in the list
    QStringList afterRun;              // the folder after the run, as disk() shows it
    int numbered;                      // rows the conflict report lists
};

const std::vector<FoldingCase>& foldingCases()
{
    static const std::vector<FoldingCase> cases = {
        {"swap across case", {{"a.txt", "B.TXT"}, {"b.txt", "A.TXT"}}, {}, {"A.TXT=b.txt", "B.TXT=a.txt"}, 0},
        {"cycle across case",
         {{"a.txt", "B.TXT"}, {"b.txt", "C.TXT"}, {"c.txt", "A.TXT"}},
         {},
         {"A.TXT=c.txt", "B.TXT=a.txt", "C.TXT=b.txt"},
         0},
        {"case alone", {{"IMG_0001.JPG", "img_0001.jpg"}}, {}, {"img_0001.jpg=IMG_0001.JPG"}, 0},
        {"case alone beside a swap",
         {{"Photo.jpg", "photo.JPG"}, {"x.txt", "Y.TXT"}, {"y.txt", "X.TXT"}},
         {},
         {"X.TXT=y.txt", "Y.TXT=x.txt", "photo.JPG=Photo.jpg"},
         0},
        {"a file outside the list still takes its name",
         {{"x.txt", "KEEP.TXT"}},
         {"keep.txt"},
         {"KEEP_{1}.TXT=x.txt", "keep.txt=keep.txt"},
         1},
    };
    return cases;
}

class CaseFoldingRun : public ::testing::TestWithParam<FuseMount::Kind> {};

TEST_P(CaseFoldingRun, SwapsCyclesAndCaseChangesNeedNoNumbersAndOneUndo)
{
    for (const FoldingCase& c : foldingCases()) {
        SCOPED_TRACE(c.title);
        RunFixture f;
        BRINDLE_MOUNT_OR_SKIP(mount, GetParam(), f.t.path());
        for (const CaseRow& r : c.rows)
            f.add(QString(), QString::fromUtf8(r.name), QString::fromUtf8(r.newName));
        for (const char* name : c.outside)
            f.t.write(QString::fromUtf8(name), QByteArray(name));
        const QStringList before = f.disk();
        f.previewed();

        f.rename(f.inPlace());
        EXPECT_EQ(f.disk(), c.afterRun);
        EXPECT_TRUE(f.session.failures.empty());
        EXPECT_EQ(static_cast<int>(f.session.conflicts.size()), c.numbered);
        for (int i = 0; i < f.grid.recordCount(); ++i)
            test::expectDone(f.row(i));

        f.undo();
        EXPECT_EQ(f.disk(), before);
        EXPECT_TRUE(f.session.failures.empty());
        for (int i = 0; i < f.grid.recordCount(); ++i)
            EXPECT_FALSE(f.row(i).renamedByLastRun) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Mounts, CaseFoldingRun,
                         ::testing::Values(FuseMount::Kind::FatImage, FuseMount::Kind::CaseFolding,
                                           FuseMount::Kind::CaseFoldingCached, FuseMount::Kind::HardLinksCached),
                         [](const auto& info) { return std::string(test::nameOf(info.param)); });

}  // namespace
