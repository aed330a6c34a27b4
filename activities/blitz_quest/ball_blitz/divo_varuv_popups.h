#pragma once
// The ball blitz popups, each a logic script on its own module asset that opens its view at its
// config's `View`, fills it and waits on its buttons: the start popup (Play opens the next level),
// the progress popup (ladder, milestone bar, leaderboard with the climb since the last showing,
// the final place once the race is over), the milestone popup and the rules popup. A popup
// without the race, its loop or its milestone still opens and closes, showing no bar and paying
// nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/app/open/zur_logic_script.h"

namespace ZurActivityDivoVaruv {

inline constexpr const char* StartPopupPath =
    "Packages/zur.activity.ball.blitz/Assets/Zur/ShowDivoVaruvStartPopupLogicScript.prefab";
inline constexpr const char* ProgressPopupPath =
    "Packages/zur.activity.ball.blitz/Assets/Zur/ShowDivoVaruvProgressPopupLogicScript.prefab";
inline constexpr const char* PvePopupPath =
    "Packages/zur.activity.ball.blitz/Assets/Zur/ShowDivoVaruvPvePopupLogicScript.prefab";
inline constexpr const char* DescPopupPath =
    "Packages/zur.activity.ball.blitz/Assets/Zur/ShowDivoVaruvDescPopupLogicScript.prefab";

struct DivoVaruvTexts {
    static constexpr std::int32_t Title = 152200;
    static constexpr std::int32_t StartDesc = 152201;
    static constexpr std::int32_t StartButton = 152202;
    static constexpr std::int32_t ProgressDesc = 152203;
    static constexpr std::int32_t JoinRewardTitle = 152210;
};

// Opens a module script and runs it to its end; the script's object goes with it.
engine::Routine OpenModuleScript(std::string route, std::string path, bool byTap);

class ShowDivoVaruvStartPopupLogicScript final : public engine::Behaviour, public Zur::IZurLogicScript<> {
public:
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;

private:
    bool _isUserClick = false;
};

class ShowDivoVaruvProgressPopupLogicScript final : public engine::Behaviour, public Zur::IZurLogicScript<> {
public:
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;

private:
    bool _isUserClick = false;
};

class ShowDivoVaruvPvePopupLogicScript final : public engine::Behaviour, public Zur::IZurLogicScript<> {
public:
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;

private:
    bool _isUserClick = false;
};

class ShowDivoVaruvDescPopupLogicScript final : public engine::Behaviour, public Zur::IZurLogicScript<> {
public:
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
};

// The four scripts and the view package's classes, for the assets. Once.
void RegisterDivoVaruvPopups();

}  // namespace ZurActivityDivoVaruv
