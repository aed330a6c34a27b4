/*
 * Puts the check-in and event answers on one test server and reports what that server received.
 * The server is built first because both answer objects register on it in their constructors, so
 * the member order in the class matters.
 */
#include "net/gs/testing/gs_local_server.h"

namespace Logic::Gs::testing {

GsLocalServer::GsLocalServer(std::uint16_t magic, std::uint16_t port)
    : server_(magic, RuvelNet::NetVersion::V2, port), checkin_(server_), events_(server_) {}

// A code answered by a new handler has to be added here too, or Unanswered() lists its requests. A
// served request that a fault left without an answer is not listed.
bool GsLocalServer::Serves(std::int32_t code) {
    return code == GsCheckinAnswers::CheckinCode || code == GsEventAnswers::CodeUploadEvents ||
           code == GsEventAnswers::CodeProgressReport || code == GsEventAnswers::CodeProgressSync;
}

std::vector<std::int32_t> GsLocalServer::Unanswered() const {
    std::vector<std::int32_t> codes;
    for (const auto& request : server_.Requests())
        if (!Serves(request.code)) codes.push_back(request.code);
    return codes;
}

// The counts are read one after another, not as one snapshot, so requests arriving meanwhile may
// show in some and not in others.
std::string GsLocalServer::Summary() const {
    int reports = 0;
    int syncs = 0;
    for (const auto& request : server_.Requests()) {
        if (request.code == GsEventAnswers::CodeProgressReport) ++reports;
        if (request.code == GsEventAnswers::CodeProgressSync) ++syncs;
    }
    return std::to_string(checkin_.UsersMade()) + " users made, " +
           std::to_string(checkin_.Checkins().size()) + " check-ins, " +
           std::to_string(events_.Uploads().size()) + " event uploads, " + std::to_string(reports) +
           " progress reports, " + std::to_string(syncs) + " progress syncs, " +
           std::to_string(Unanswered().size()) + " unanswered";
}

}  // namespace Logic::Gs::testing
