/*
 * Checks how a QPDirectorySpec, wrapped in a QMDirectorySpec, tidies path text, compares and looks
 * at the disk. Pairs of stored and expected text run through one parameterised test, so a new
 * normalisation case needs only a new pair. The other tests build on that form: equality works on
 * the normalised text, and existence is asked of real entries in a temporary folder. A default
 * QMDirectorySpec stands beside them as the case of having no path.
 */
#include "QMDirectorySpec.h"

#include <gtest/gtest.h>

#include <memory>

#include "QMTestSupport.h"
#include "QPDirectorySpec.h"

namespace {

QMDirectorySpec Spec(const std::string& path) {
    return QMDirectorySpec::QMDirectorySpecFromImp(std::make_shared<QPDirectorySpec>(path));
}

struct Normalisation {
    const char* stored;
    const char* read;
};

class QPDirectorySpecNormalise : public ::testing::TestWithParam<Normalisation> {};

}  // namespace

TEST_P(QPDirectorySpecNormalise, ReadsNormalised) {
    EXPECT_EQ(Spec(GetParam().stored).GetPath(), GetParam().read);
}

// A ".." removes the name before it. At the root there is nothing to remove, so "/A/../../B" loses
// A, drops the second ".." and reads "/B/". A relative path has no such floor, so "A/../../B/"
// keeps one "..". "A/.." reads "./", which stays distinct from the empty text.
INSTANTIATE_TEST_SUITE_P(
    Paths, QPDirectorySpecNormalise,
    ::testing::Values(
        // The closing separator is added; the empty text stays empty.
        Normalisation{"/Data", "/Data/"}, Normalisation{"/Data/", "/Data/"}, Normalisation{"", ""},
        Normalisation{"/", "/"},
        // "." and ".." segments.
        Normalisation{"/A/../B/", "/B/"}, Normalisation{"/A/./B/", "/A/B/"},
        Normalisation{"/A/B/../../", "/"}, Normalisation{"/../", "/"}, Normalisation{"/A/../../B", "/B/"},
        Normalisation{"/A/.../", "/A/.../"}, Normalisation{"/A/..B/.c/", "/A/..B/.c/"},
        Normalisation{"/x/build/app/../../Test/Unit/Data/", "/x/Test/Unit/Data/"},
        // Repeated separators.
        Normalisation{"//A///B//", "/A/B/"}, Normalisation{"/A//..//B", "/B/"},
        // Relative paths keep their meaning: leading ".." stays.
        Normalisation{"A/B", "A/B/"}, Normalisation{"../A/", "../A/"}, Normalisation{"A/../B/", "B/"},
        Normalisation{"A/../../B/", "../B/"}, Normalisation{"./A/./", "A/"}, Normalisation{"A/..", "./"},
        Normalisation{"../../", "../../"},
        // A backslash is an ordinary byte of a name here.
        Normalisation{"/A\\B/", "/A\\B/"}));

TEST(QPDirectorySpec, EqualityComparesNormalisedPathsExactly) {
    EXPECT_FALSE(Spec("/A/") == Spec("/a/"));
    EXPECT_TRUE(Spec("/A/../B/") == Spec("/B/"));
    EXPECT_TRUE(Spec("/B") == Spec("/B/"));
    EXPECT_TRUE(QMDirectorySpec() == QMDirectorySpec());
    // No path and the root differ, whichever side of the comparison they stand on.
    EXPECT_FALSE(QMDirectorySpec() == Spec("/"));
    EXPECT_FALSE(Spec("/") == QMDirectorySpec());
}

TEST(QPDirectorySpec, ExistsForAnyEntryAtThePath) {
    qmtest::TempDir temp;
    qmtest::WriteFile(temp.Path() / "file.txt", "x");
    EXPECT_TRUE(Spec(temp.Folder()).Exists());
    EXPECT_TRUE(Spec(temp.Folder() + "file.txt").Exists());   // a file counts too
    EXPECT_FALSE(Spec(temp.Folder() + "missing").Exists());
    EXPECT_FALSE(Spec("").Exists());
    EXPECT_FALSE(QMDirectorySpec().Exists());
    EXPECT_EQ(QMDirectorySpec().GetPath(), "");
}
