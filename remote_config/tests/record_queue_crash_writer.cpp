// Appends numbered records to a small log-record ring until it is killed, taking some off now
// and then as a batch would; the ring kill test runs it. Usage: record_queue_crash_writer FILE
// FIRST. Prints "ready", then "wrote N" after record N is in the file.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "remote_config/drosk/file_record_queue.h"
#include "remote_config/tests/record_queue_crash_records.h"

namespace {

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: record_queue_crash_writer FILE FIRST\n", stderr);
        return 2;
    }
    Infrastructure::Drosk::ArchCode::FileRecordQueue queue(argv[1], record_queue_crash::kSlotSize,
                                                           record_queue_crash::kSlots);
    Say("ready");
    for (long n = std::atol(argv[2]);; ++n) {
        queue.WriteRecord(record_queue_crash::Record(n));
        Say("wrote " + std::to_string(n));
        if (n % 7 == 0) queue.FetchRecord(2, true);
        if (n % 11 == 0) queue.RemoveRecord(1);
    }
}
