// What `ziprun serve` answers for a file, decided without a socket: names, types,
// precompressed copies, cache headers and revalidation.
#include "SiteFixture.h"

#include "app/serve/SiteFiles.h"

#include <gtest/gtest.h>

namespace servetest
{
namespace
{
using ziprun::SiteAnswer;
using ziprun::SiteFiles;

// One request and the answer expected for it. When the status is not 200, only the status is
// compared, so the other fields are left empty.
struct FileCase
{
    const char* path;
    const char* acceptEncoding;
    int status;
    const char* file; // relative to the site, the copy that is sent
    const char* contentType;
    const char* encoding;
    std::string_view cacheControl;
};

TEST_F(SiteFixture, AnswersEachRequestWithTheFileTypeCopyAndCacheRule)
{
    const std::string module = kHashedModule;
    // Among the 200 rows, br wins when both copies are accepted, q=0 rules a copy out, and a file
    // without a matching compressed copy is sent plain. 404 is for a well-formed name with no file
    // behind it. 403 is for a name refused by its form: dot segments, hidden names, an empty
    // segment, a backslash, no leading slash. The link is refused for where it leads.
    const FileCase cases[] = {
        {"/", "", 200, "index.html", "text/html; charset=utf-8", "", SiteFiles::kRevalidate},
        {"/index.html", "gzip, br", 200, "index.html", "text/html; charset=utf-8", "", SiteFiles::kRevalidate},
        {"/levels/", "", 200, "levels/index.html", "text/html; charset=utf-8", "", SiteFiles::kRevalidate},
        {"/ziprun.0123456789abcdef.wasm", "gzip, deflate, br", 200, "ziprun.0123456789abcdef.wasm.br",
         "application/wasm", "br", SiteFiles::kImmutable},
        {"/ziprun.0123456789abcdef.wasm", "gzip", 200, "ziprun.0123456789abcdef.wasm.gz", "application/wasm", "gzip",
         SiteFiles::kImmutable},
        {"/ziprun.0123456789abcdef.wasm", "br;q=0, gzip", 200, "ziprun.0123456789abcdef.wasm.gz", "application/wasm",
         "gzip", SiteFiles::kImmutable},
        {"/ziprun.0123456789abcdef.wasm", "identity", 200, "ziprun.0123456789abcdef.wasm", "application/wasm", "",
         SiteFiles::kImmutable},
        {"/ziprun.0123456789abcdef.wasm", "", 200, "ziprun.0123456789abcdef.wasm", "application/wasm", "",
         SiteFiles::kImmutable},
        {"/icon.svg", "br, gzip", 200, "icon.svg.gz", "image/svg+xml", "gzip", SiteFiles::kRevalidate},
        {"/missing.js", "", 404, "", "", "", ""},
        {"/levels", "", 404, "", "", "", ""}, // a folder is no file
        {"/../secret.txt", "", 403, "", "", "", ""},
        {"/levels/../../secret.txt", "", 403, "", "", "", ""},
        {"/./index.html", "", 403, "", "", "", ""},
        {"/.hidden", "", 403, "", "", "", ""},
        {"/levels//index.html", "", 403, "", "", "", ""},
        {"/a\\..\\secret.txt", "", 403, "", "", "", ""},
        {"index.html", "", 403, "", "", "", ""},
        {"/link.txt", "", 403, "", "", "", ""}, // a link out of the site
    };
    SiteFiles files(site_);
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " with \"" + c.acceptEncoding + "\"");
        // The three parts are the path, the accepted encodings and the tag the client already
        // holds. The tag is empty here, so no row can turn into a 304.
        SiteAnswer answer = files.Answer({c.path, c.acceptEncoding, ""});
        ASSERT_EQ(answer.status, c.status);
        if (c.status != 200)
            continue;
        // The answer holds a resolved path, so the site folder is resolved as well. Otherwise the
        // two would differ wherever the temporary folder is reached through a link.
        EXPECT_EQ(answer.file, std::filesystem::canonical(site_) / c.file);
        // The size is that of the copy sent, so for a compressed answer it is the compressed
        // length, not that of the original.
        EXPECT_EQ(answer.size, std::filesystem::file_size(site_ / c.file));
        EXPECT_EQ(answer.contentType, c.contentType);
        EXPECT_EQ(answer.contentEncoding, c.encoding);
        EXPECT_EQ(answer.cacheControl, c.cacheControl);
    }
}

TEST(SiteFiles, PrefersBrotliOverGzipAsFarAsTheHeaderAllows)
{
    // The two flags say which compressed copies exist beside the file, so the choice is tested
    // without any files.
    struct Case
    {
        const char* header;
        bool brotli, gzip;
        // Empty means the plain file. With equal weights br is chosen, but gzip at 1.0 beats br at
        // 0.5. A header that names only br gets the plain file when there is no br copy, even if a
        // gzip copy exists. A weight that is not a number counts as not accepted.
        const char* chosen;
    } cases[] = {
        {"gzip, deflate, br", true, true, "br"},
        {"gzip;q=1.0, br;q=0.5", true, true, "gzip"},
        {"BR", true, true, "br"},
        {"*", true, true, "br"},
        {"*;q=0", true, true, ""},
        {"br", false, true, ""},
        {"gzip", true, false, ""},
        {"gzip;q=nonsense", true, true, ""},
        {" gzip ; q=0.3 ,br;q=0", true, true, "gzip"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SiteFiles::ChooseEncoding(c.header, c.brotli, c.gzip), c.chosen) << c.header;
}

TEST(SiteFiles, KnowsContentHashedNamesFromOthers)
{
    // The hash is exactly 16 hex digits of either case with a dot on each side. The rule has to be
    // strict, because a matching name is served as immutable: a changed file under such a name
    // could go unnoticed by browsers that hold the old one.
    EXPECT_TRUE(SiteFiles::IsContentHashed("ziprun.0123456789abcdef.wasm"));
    EXPECT_TRUE(SiteFiles::IsContentHashed("a.FEDCBA9876543210.js"));
    EXPECT_FALSE(SiteFiles::IsContentHashed("ziprun.wasm"));
    EXPECT_FALSE(SiteFiles::IsContentHashed("ziprun.0123456789abcde.wasm"));  // 15 digits
    EXPECT_FALSE(SiteFiles::IsContentHashed("ziprun0123456789abcdef.wasm"));  // no dot before
    EXPECT_FALSE(SiteFiles::IsContentHashed("ziprun.0123456789abcdeg.wasm")); // not hex
    EXPECT_FALSE(SiteFiles::IsContentHashed("index.html"));
}

TEST_F(SiteFixture, ARequestWithTheCopysTagIsAnsweredNotModified)
{
    SiteFiles files(site_);
    SiteAnswer page = files.Answer({"/", "", ""});
    ASSERT_FALSE(page.etag.empty());
    EXPECT_EQ(files.Answer({"/", "", page.etag}).status, 304);
    // The header may list several tags, and one match is enough. The W/ mark of a weak tag is
    // ignored in the comparison.
    EXPECT_EQ(files.Answer({"/", "", "\"other\", W/" + page.etag}).status, 304);
    EXPECT_EQ(files.Answer({"/", "", "\"other\""}).status, 200);
    // Each compressed copy has its own tag, so a cache never mixes them up.
    SiteAnswer brotli = files.Answer({"/ziprun.0123456789abcdef.wasm", "br", ""});
    SiteAnswer gzip = files.Answer({"/ziprun.0123456789abcdef.wasm", "gzip", ""});
    EXPECT_NE(brotli.etag, gzip.etag);
    // The client holds the br bytes but now asks for gzip, so its tag must not match and the whole
    // file is sent.
    EXPECT_EQ(files.Answer({"/ziprun.0123456789abcdef.wasm", "gzip", brotli.etag}).status, 200);
    // A new build's page gets a new tag.
    WriteFile(site_ / "index.html", "<!DOCTYPE html><title>the next build</title>");
    // The same SiteFiles object answers after the file has changed, so the tag must come from the
    // file as it is now, not from what was there at the first request.
    EXPECT_EQ(files.Answer({"/", "", page.etag}).status, 200);
}

TEST(SiteFiles, GivesBrowsersTheTypesTheyNeed)
{
    // Browsers compile a module while it is still downloading only if it arrives with this type.
    EXPECT_EQ(SiteFiles::ContentType("ziprun.0123456789abcdef.wasm"), "application/wasm");
    EXPECT_EQ(SiteFiles::ContentType("ziprun.js"), "text/javascript; charset=utf-8");
    EXPECT_EQ(SiteFiles::ContentType("manifest.webmanifest"), "application/manifest+json");
    // The extension is matched without regard to case. An unknown or absent one falls back to
    // plain bytes, as the next two lines show.
    EXPECT_EQ(SiteFiles::ContentType("INDEX.HTML"), "text/html; charset=utf-8");
    EXPECT_EQ(SiteFiles::ContentType("ziprun.data"), "application/octet-stream");
    EXPECT_EQ(SiteFiles::ContentType("noextension"), "application/octet-stream");
}
} // namespace
} // namespace servetest
