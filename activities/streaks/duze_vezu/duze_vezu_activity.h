#pragma once
// The pass's place in the game: row 4 of the activity table (its info, record and rules) and
// its home popup flow.
//
//   RegisterDuzeVezuActivity();   // before the activity manager's Init
namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

void RegisterDuzeVezuActivity();

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
