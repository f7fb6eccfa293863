#include "engine/core/AtomicFile.h"

#include <fstream>
#include <system_error>

namespace zr
{
Status AtomicFile::Write(const std::filesystem::path& path, std::string_view text)
{
    std::filesystem::path partial = path;
    partial += ".partial";
    std::error_code ignored;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        out.close();
        if (!out)
        {
            std::filesystem::remove(partial, ignored);
            return Status::Failure("cannot write " + partial.string());
        }
    }
    std::error_code code;
    std::filesystem::rename(partial, path, code);
    if (code)
    {
        std::filesystem::remove(partial, ignored);
        return Status::Failure("cannot move " + partial.string() + " into " + path.string() + ": " + code.message());
    }
    return Done{};
}
} // namespace zr
