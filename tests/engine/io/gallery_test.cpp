// Saving the certificate picture: it lands in the album folder under the pictures folder, under
// a name built from user data that can never escape that folder or replace someone's file.
#include "engine/io/gallery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "io_test_util.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Pictures are saved into a temporary folder that stands in for the user's pictures folder through
// XDG_PICTURES_DIR, and then the reported result and the files on disk are both checked. The save
// helper turns the completion callback into a plain Result, which works because the callback has
// run by the time saveToGallery returns. Listing every file under the temporary folder shows
// strays as well as the expected picture. The members build on one another in order: the folder,
// the path inside it, then the variable that points there.
struct GalleryTest : testing::Test {
    iotest::TempDir dir;
    std::string pictures = dir / "Pictures";
    iotest::ScopedEnv env{"XDG_PICTURES_DIR", pictures};
    // Contains a zero byte, so a writer that treated the data as text would cut it short.
    const Bytes picture{0xFF, 0xD8, 0xFF, 0xE0, 'j', 'p', 'g', 0x00, 0xFF, 0xD9};

    struct Result {
        int calls = 0;
        bool ok = false;
        std::string path;
    };
    Result save(const std::string& album, const std::string& name, const Bytes& bytes) {
        Result r;
        saveToGallery(bytes, album, name, [&](bool ok, std::string path) {
            // Counted rather than just flagged, so that a second report of the same save would
            // show.
            ++r.calls;
            r.ok = ok;
            r.path = std::move(path);
        });
        return r;
    }
    // Every file under the temporary folder, relative to it.
    std::vector<std::string> allFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(dir.path)) {
            if (!e.is_directory()) out.push_back(fs::relative(e.path(), dir.path).string());
        }
        // Directory iteration has no fixed order, so the list is sorted to be comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(GalleryTest, SavesThePictureInTheAlbumFolder) {
    auto r = save("Sertifika", "3.seviye_ali_sertifika.jpg", picture);
    EXPECT_EQ(r.calls, 1);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.path, pictures + "/Sertifika/3.seviye_ali_sertifika.jpg");
    EXPECT_EQ(iotest::readFile(r.path), std::string(picture.begin(), picture.end()));
    // No temporary is left behind.
    EXPECT_EQ(allFiles(), std::vector<std::string>{"Pictures/Sertifika/3.seviye_ali_sertifika.jpg"});
}

TEST_F(GalleryTest, HostileNamesStayInsideTheAlbumFolder) {
    struct Case {
        std::string album, name, savedAs;
    };
    // Separators, control characters and leading dots each become one underscore: "../../etc/x"
    // turns into six underscores, then "etc_x". Dots further in stay, so extensions survive, and
    // so do letters outside ASCII. An empty name becomes a single underscore. Album names go
    // through the same replacement.
    const Case cases[] = {
        {"Sertifika", "../../etc/x", "Pictures/Sertifika/______etc_x"},
        {"Sertifika", "a/b", "Pictures/Sertifika/a_b"},
        {"Sertifika", "a\\b.jpg", "Pictures/Sertifika/a_b.jpg"},
        {"Sertifika", "..", "Pictures/Sertifika/__"},
        {"Sertifika", ".hidden.jpg", "Pictures/Sertifika/_hidden.jpg"},
        {"Sertifika", "", "Pictures/Sertifika/_"},
        {"Sertifika", "1.seviye_a\nb\x7f_sertifika.jpg", "Pictures/Sertifika/1.seviye_a_b__sertifika.jpg"},
        {"Sertifika", "1.seviye_Çağrı_sertifika.jpg", "Pictures/Sertifika/1.seviye_Çağrı_sertifika.jpg"},
        {"../..", "x.jpg", "Pictures/_____/x.jpg"},
        {"/etc", "x.jpg", "Pictures/_etc/x.jpg"},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty folder, so that the listing holds just this case's file.
        fs::remove_all(pictures);
        auto r = save(c.album, c.name, picture);
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.path, dir / c.savedAs) << c.name;
        EXPECT_EQ(allFiles(), std::vector<std::string>{c.savedAs}) << c.name;
    }
}

TEST_F(GalleryTest, NeverReplacesAFileThatIsAlreadyThere) {
    fs::create_directories(pictures + "/Sertifika");
    const std::string taken = pictures + "/Sertifika/x.jpg";
    iotest::writeFile(taken, "someone else's");
    // A link planted under the next name must not lead the write elsewhere either.
    const std::string outside = dir / "outside.txt";
    iotest::writeFile(outside, "keep me");
    fs::create_symlink(outside, pictures + "/Sertifika/x (2).jpg");

    auto r = save("Sertifika", "x.jpg", picture);
    EXPECT_TRUE(r.ok);
    // The number goes before the extension and counts from 2. The link already occupies "x
    // (2).jpg", so the first free name is "x (3).jpg".
    EXPECT_EQ(r.path, pictures + "/Sertifika/x (3).jpg");
    EXPECT_EQ(iotest::readFile(r.path), std::string(picture.begin(), picture.end()));
    EXPECT_EQ(iotest::readFile(taken), "someone else's");
    EXPECT_EQ(iotest::readFile(outside), "keep me");
}

// The same certificate saved again: one file, the newer picture; a link under that name is
// replaced itself and never leads the write elsewhere.
TEST_F(GalleryTest, ASaveThatReplacesTakesTheNameOverWithoutFollowingALink) {
    fs::create_directories(pictures + "/Sertifika");
    const std::string older = pictures + "/Sertifika/x.jpg";
    iotest::writeFile(older, "an older picture");
    const std::string outside = dir / "outside.txt";
    iotest::writeFile(outside, "keep me");
    fs::create_symlink(outside, pictures + "/Sertifika/y.jpg");

    for (const char* name : {"x.jpg", "y.jpg"}) {
        std::string path;
        saveToGallery(
            picture, "Sertifika", name, [&](bool ok, std::string p) { path = ok ? p : ""; }, GalleryExisting::replace);
        EXPECT_EQ(path, pictures + "/Sertifika/" + name);
        EXPECT_FALSE(fs::is_symlink(path)) << name;
        EXPECT_EQ(iotest::readFile(path), std::string(picture.begin(), picture.end())) << name;
    }
    EXPECT_EQ(iotest::readFile(outside), "keep me");
    EXPECT_EQ(allFiles(),
              (std::vector<std::string>{"Pictures/Sertifika/x.jpg", "Pictures/Sertifika/y.jpg", "outside.txt"}));
}

TEST_F(GalleryTest, AFolderThatCannotBeWrittenReportsFailure) {
    // A regular file where the pictures folder should be: nothing can be made in it, even as root.
    iotest::writeFile(pictures, "");
    auto r = save("Sertifika", "x.jpg", picture);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.ok);
    // A failed save still reports the path it was meant for.
    EXPECT_EQ(r.path, pictures + "/Sertifika/x.jpg");

    // With the blocking file gone the folder could be made, so the next failure can come only from
    // the empty data.
    fs::remove(pictures);
    r = save("Sertifika", "x.jpg", {});
    EXPECT_FALSE(r.ok) << "no picture data is no picture";
}

TEST_F(GalleryTest, EncodesTheImageByTheFileName) {
    Image image;
    image.width = 4;
    image.height = 2;
    // Four bytes for each of the 4 x 2 pixels, 32 in all.
    image.rgba.assign(4 * 2 * 4, 200);
    struct Case {
        std::string name;
        std::string magic;
    };
    // The extension picks the format, whatever its case. The second string is what the saved file
    // has to begin with.
    const Case cases[] = {{"c.jpg", "\xFF\xD8\xFF"}, {"c.JPEG", "\xFF\xD8\xFF"}, {"c.png", "\x89PNG"}};
    for (const auto& c : cases) {
        std::string path;
        bool ok = false;
        saveImageToGallery(image, "Sertifika", c.name, [&](bool k, std::string p) {
            ok = k;
            path = std::move(p);
        });
        ASSERT_TRUE(ok) << c.name;
        std::string bytes = iotest::readFile(path);
        EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic) << c.name;
        // Decoding the file again shows that it is complete, not just begun correctly. Only the
        // size is compared, since JPEG does not keep pixel values exactly.
        auto back = loadImageFile(path);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->width, 4);
        EXPECT_EQ(back->height, 2);
    }
}

TEST(GalleryFolder, FollowsXdgPicturesDirElseTheHomeFolder) {
    iotest::ScopedEnv home("HOME", "/home/oya");
    // Unset, so that the settings folder of whoever runs the test is not consulted.
    iotest::ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    {
        // The inner block ends this setting before the same variable is set differently below.
        iotest::ScopedEnv xdg("XDG_PICTURES_DIR", "/media/resimler");
        EXPECT_EQ(picturesDir(), "/media/resimler");
    }
    iotest::ScopedEnv xdg("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(picturesDir(), "/home/oya/Pictures");
}

}  // namespace

namespace {

TEST(GalleryFolder, TakesThePicturesFolderFromTheUsersUserDirs) {
    iotest::TempDir config;
    iotest::ScopedEnv home("HOME", "/home/oya");
    iotest::ScopedEnv xdg("XDG_PICTURES_DIR", std::nullopt);
    iotest::ScopedEnv configHome("XDG_CONFIG_HOME", config.path);
    struct Case {
        std::string file, folder;
    };
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\nXDG_PICTURES_DIR=\"$HOME/Resimler\"\n",
         "/home/oya/Resimler"},
        {"XDG_PICTURES_DIR=\"/srv/fotoğraflar\"\n", "/srv/fotoğraflar"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/oya/Pictures"},    // switched off
        {"XDG_PICTURES_DIR=\"Resimler\"\n", "/home/oya/Pictures"},  // not a valid entry
        {"XDG_PICTURES_DIR=$HOME/Resimler\n", "/home/oya/Pictures"},
        {"", "/home/oya/Pictures"},
    };
    for (const auto& c : cases) {
        iotest::writeFile(config / "user-dirs.dirs", c.file);
        EXPECT_EQ(picturesDir(), c.folder) << c.file;
    }
    iotest::ScopedEnv set("XDG_PICTURES_DIR", "/media/resimler");
    EXPECT_EQ(picturesDir(), "/media/resimler") << "the environment comes first";
}

}  // namespace
