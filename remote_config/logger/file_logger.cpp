/*
 * Appends text to one log file per local day. Raw does the write before it returns and turns an
 * exception into a failed Task, while Append opens, writes and closes the file at each call, so no
 * descriptor is kept between calls.
 */
#include "remote_config/logger/file_logger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <system_error>

namespace Logic::Logger {
namespace fs = std::filesystem;
namespace {

std::string LocalDate(std::chrono::system_clock::time_point at) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

[[noreturn]] void Fail(const fs::path& file, const std::string& what) {
    throw std::runtime_error("Logic::Logger::FileLogger: cannot write " + file.string() + ": " + what);
}

}  // namespace

FileLogger::FileLogger(fs::path basePath, Clock now) : basePath_(std::move(basePath)), now_(std::move(now)) {
    if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
}

engine::Task FileLogger::Raw(const std::string& raw) {
    try {
        Append(raw);
        return engine::Task::Completed();
    } catch (...) {
        return engine::Task::Failed(std::current_exception());
    }
}

void FileLogger::Append(const std::string& raw) const {
    // The suffix joins the last part of the base path: "logs/app" gives "logs/app-", eight date
    // digits and ".log". The clock is read at each call, so a new file starts after local
    // midnight.
    const fs::path file(basePath_.native() + "-" + LocalDate(now_()) + ".log");
    if (fs::path folder = file.parent_path(); !folder.empty()) {
        std::error_code ec;
        // A folder that already exists is no error here.
        fs::create_directories(folder, ec);
        if (ec) Fail(file, "cannot create its folder: " + ec.message());
    }
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) Fail(file, std::strerror(errno));
    const char* at = raw.data();
    std::size_t left = raw.size();
    // write may take only part of the text: if 4 of 10 bytes go out, the loop continues with the
    // other 6. An empty text still creates the file.
    while (left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may change errno, so the cause is saved first.
            int error = errno;
            ::close(fd);
            Fail(file, std::strerror(error));
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) Fail(file, std::strerror(errno));
}

}  // namespace Logic::Logger
