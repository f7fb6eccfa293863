// SiteFiles: what `ziprun serve` answers for a file of the web site, decided without any
// network: which file (a name inside the site folder only: no "..", no hidden names, no
// link leading out of it), its type (application/wasm, so browsers compile while the
// module downloads), the precompressed copy (NAME.br or NAME.gz, made at build time)
// the request's Accept-Encoding prefers, and the cache headers: a content-hashed name
// (ziprun.0123456789abcdef.wasm) never changes and is kept for a year; everything else
// (the page, the service worker, the manifest) is revalidated on every use, through its
// ETag (a matching If-None-Match answers 304 with no body).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ziprun
{
struct SiteRequest
{
    std::string_view path;           // decoded, as in the request line ("/", "/ziprun.js")
    std::string_view acceptEncoding; // the header, empty when absent
    std::string_view ifNoneMatch;    // the header, empty when absent
};

struct SiteAnswer
{
    int status = 404;            // 200, 304, 403 (a name the site never serves), 404
    std::filesystem::path file;  // what to send with 200
    uintmax_t size = 0;          // of `file`
    std::string contentType;     // of the file asked for, not of its compressed copy
    std::string contentEncoding; // "br", "gzip" or empty
    std::string cacheControl;    // set for 200 and 304
    std::string etag;            // set for 200 and 304
};

class SiteFiles
{
public:
    static constexpr std::string_view kImmutable = "public, max-age=31536000, immutable";
    static constexpr std::string_view kRevalidate = "no-cache";

    // `root` must be an existing folder; it is made canonical once here.
    explicit SiteFiles(const std::filesystem::path& root);

    SiteAnswer Answer(const SiteRequest& request) const;
    const std::filesystem::path& Root() const { return root_; }

    // The coding to send out of those there are copies of: brotli over gzip over none,
    // as far as the header accepts them (a q of 0 refuses one).
    static std::string_view ChooseEncoding(std::string_view acceptEncoding, bool haveBrotli, bool haveGzip);
    static std::string_view ContentType(const std::filesystem::path& file);
    // True for names with a segment of 16 hex digits before the extension.
    static bool IsContentHashed(std::string_view name);

private:
    // The file a request path names, or empty when it is no name of the site.
    std::filesystem::path Resolve(std::string_view path) const;

    std::filesystem::path root_;
};
} // namespace ziprun
