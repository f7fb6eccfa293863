/*
 * Maps a request path and two headers to a status, a file on disk and its cache headers, without
 * sending anything. Answer drives the rest: Resolve turns the path into a name under the root,
 * canonical follows links, and Inside checks where they ended. Then the encoding is chosen, and
 * the tag is built from the copy that was picked, so the choice has to come first. The small
 * parsers at the top read comma-separated header lists piece by piece, as views into the caller's
 * text.
 */
#include "SiteFiles.h"

#include "engine/core/Assert.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace ziprun
{
namespace
{
constexpr size_t kHashDigits = 16; // the build's content-hashed names
constexpr std::string_view kIndex = "index.html";

constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kTypes{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".css", "text/css; charset=utf-8"},
    {".txt", "text/plain; charset=utf-8"},
}};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Compares without regard to case. The casts matter because std::tolower is undefined for negative
// char values.
bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The q of one Accept-Encoding item ("gzip;q=0.5"); 1 without one, 0 for an unreadable one.
double Quality(std::string_view parameters)
{
    parameters = Trim(parameters);
    if (parameters.empty())
        return 1.0;
    if (parameters.size() < 2 || !SameLetters(parameters.substr(0, 2), "q="))
        return 1.0; // another parameter: not ours to judge
    // strtod needs a terminated string, which a view into the header does not promise.
    std::string number(Trim(parameters.substr(2)));
    char* end = nullptr;
    double q = std::strtod(number.c_str(), &end);
    // The whole text must be a number: "0.5" gives 0.5, while "0.5x" and "2" give 0, which refuses
    // the coding.
    return end != nullptr && *end == '\0' && q >= 0.0 && q <= 1.0 ? q : 0.0;
}

// How much the header wants `coding` (q 0..1); -1 when it names neither it nor "*".
double Wanted(std::string_view header, std::string_view coding)
{
    // Kept aside until the list ends, because an item naming the coding wins over "*" wherever it
    // stands: "*;q=0.1, br" gives 1 for br.
    double star = -1.0;
    while (!header.empty())
    {
        size_t comma = header.find(',');
        std::string_view item = header.substr(0, comma);
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
        size_t semicolon = item.find(';');
        std::string_view name = Trim(item.substr(0, semicolon));
        double q = semicolon == std::string_view::npos ? 1.0 : Quality(item.substr(semicolon + 1));
        if (SameLetters(name, coding))
            return q;
        if (name == "*")
            star = q;
    }
    return star;
}

bool SafeSegment(std::string_view segment)
{
    if (segment.empty() || segment.front() == '.')
        return false; // "", ".", "..", hidden names
    for (char c : segment)
        if (c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

// Compares whole path components, so /srv/site2 is not inside /srv/site, as a plain text prefix
// would have it. The root itself does not count as inside. Both paths must be canonical already,
// since ".." and links are not resolved here.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& file)
{
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end() && fileAt != file.end();
}

std::string Hex(uintmax_t value)
{
    std::array<char, 24> text{};
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, 16);
    ZR_ASSERT(error == std::errc(), "a 64-bit number fits in 24 hex digits");
    return std::string(text.data(), end);
}

// Builds the quoted tag from size and write time in hex, plus the coding. A plain file of 4096
// bytes starts with "1000-, and its brotli copy ends in -br", so two codings of one page never
// share a tag.
std::string EntityTag(const std::filesystem::path& file, uintmax_t size, std::string_view encoding)
{
    std::error_code code;
    auto stamp = std::filesystem::last_write_time(file, code).time_since_epoch().count();
    std::string tag = "\"" + Hex(size) + "-" + Hex(static_cast<uintmax_t>(stamp));
    if (!encoding.empty())
        tag += "-" + std::string(encoding);
    return tag + "\"";
}

bool TagMatches(std::string_view ifNoneMatch, std::string_view tag)
{
    while (!ifNoneMatch.empty())
    {
        size_t comma = ifNoneMatch.find(',');
        std::string_view item = Trim(ifNoneMatch.substr(0, comma));
        ifNoneMatch = comma == std::string_view::npos ? std::string_view() : ifNoneMatch.substr(comma + 1);
        // A weak mark is dropped before comparing, so W/"x" matches "x".
        if (item.substr(0, 2) == "W/")
            item.remove_prefix(2);
        if (item == "*" || item == tag)
            return true;
    }
    return false;
}

// `size` is meaningful only when this returns true. The error codes keep a file that vanishes
// between the two calls from throwing.
bool IsFile(const std::filesystem::path& file, uintmax_t& size)
{
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code))
        return false;
    size = std::filesystem::file_size(file, code);
    return !code;
}
} // namespace

// Inside compares against this path, so it must have its links resolved. canonical throws when the
// folder does not exist.
SiteFiles::SiteFiles(const std::filesystem::path& root) : root_(std::filesystem::canonical(root))
{
    ZR_ASSERT(std::filesystem::is_directory(root_), "the site is a folder");
}

// A coding without a copy on disk gets -1 and so can't win. "br;q=0.8, gzip" with both copies
// picks gzip (1 over 0.8), and "gzip, br" is a tie that goes to brotli. An empty header gives no
// coding.
std::string_view SiteFiles::ChooseEncoding(std::string_view acceptEncoding, bool haveBrotli, bool haveGzip)
{
    double brotli = haveBrotli ? Wanted(acceptEncoding, "br") : -1.0;
    double gzip = haveGzip ? Wanted(acceptEncoding, "gzip") : -1.0;
    if (brotli > 0.0 && brotli >= gzip)
        return "br";
    if (gzip > 0.0)
        return "gzip";
    return "";
}

std::string_view SiteFiles::ContentType(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    for (const auto& [known, type] : kTypes)
        if (SameLetters(extension, known))
            return type;
    return "application/octet-stream";
}

bool SiteFiles::IsContentHashed(std::string_view name)
{
    size_t dot = name.rfind('.');
    // Room for a dot and 16 digits is needed before the last dot, or the subtractions below would
    // wrap around. In ziprun.0123456789abcdef.wasm the last dot is at 23, the digits start at 7
    // and the dot before them is at 6.
    if (dot == std::string_view::npos || dot < kHashDigits + 1)
        return false;
    std::string_view digits = name.substr(dot - kHashDigits, kHashDigits);
    if (name[dot - kHashDigits - 1] != '.')
        return false;
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::filesystem::path SiteFiles::Resolve(std::string_view path) const
{
    if (path.empty() || path.front() != '/')
        return {};
    std::string relative(path.substr(1));
    // "/" becomes index.html and "/docs/" becomes docs/index.html, while "/docs" stays as it is
    // and, being a folder, later fails the IsFile check.
    if (relative.empty() || relative.back() == '/')
        relative += kIndex;
    std::filesystem::path file = root_;
    for (std::string_view rest = relative; !rest.empty();)
    {
        size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        if (!SafeSegment(segment))
            return {};
        file /= std::string(segment);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (slash != std::string_view::npos && rest.empty())
            return {}; // "a//" and the like never name a file
    }
    return file;
}

SiteAnswer SiteFiles::Answer(const SiteRequest& request) const
{
    SiteAnswer answer;
    std::filesystem::path file = Resolve(request.path);
    if (file.empty())
    {
        answer.status = 403;
        return answer;
    }
    std::error_code code;
    // Follows links and fails when the file does not exist, so the Inside check below judges the
    // real location and not the requested name.
    std::filesystem::path real = std::filesystem::canonical(file, code);
    if (code || !IsFile(real, answer.size))
        return answer; // 404
    if (!Inside(root_, real))
    {
        answer.status = 403; // a link that leads out of the site
        return answer;
    }
    uintmax_t brotliSize = 0, gzipSize = 0;
    // The copy's name is appended to the full name: ziprun.js is looked up as ziprun.js.br, with
    // its size kept for the answer.
    bool brotli = IsFile(real.string() + ".br", brotliSize);
    bool gzip = IsFile(real.string() + ".gz", gzipSize);
    answer.contentType = ContentType(real);
    answer.contentEncoding = ChooseEncoding(request.acceptEncoding, brotli, gzip);
    answer.file = real;
    if (answer.contentEncoding == "br")
    {
        answer.file += ".br";
        answer.size = brotliSize;
    }
    else if (answer.contentEncoding == "gzip")
    {
        answer.file += ".gz";
        answer.size = gzipSize;
    }
    // Judged by the name of the resolved file without .br or .gz, so a compressed copy is cached
    // like its original.
    answer.cacheControl = IsContentHashed(real.filename().string()) ? kImmutable : kRevalidate;
    answer.etag = EntityTag(answer.file, answer.size, answer.contentEncoding);
    answer.status = TagMatches(request.ifNoneMatch, answer.etag) ? 304 : 200;
    return answer;
}
} // namespace ziprun
