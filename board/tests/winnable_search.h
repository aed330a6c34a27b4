#pragma once
// A search over taps for a way to clear a board, for the tests that prove levels winnable. It
// works on a snapshot of the board as it stands (geometry, ids, debuff states, which tiles a tap
// is refused on) and of the tray, and returns the tiles to tap in order; the tests then play
// that order through the real tap pass, and search again from where they are whenever the tower
// re-deal has moved tiles. The tray holds, of every id, the tiles in it modulo three, so the
// tiles taken off the board and the debuffs still on it decide a position completely.
// Debuffs follow the real rules: the state-change ones step before every tap on another tile
// while open, explode ones go when a tile one tile away along an axis leaves or when no normal
// tile lies beside them, automatic ones go once open, and a tile's own debuff goes with it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/config/board_models.h"
#include "board/data/debuff_data.h"
#include "board/data/helper.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"
#include "board/data/tile_type_values.h"
#include "board/game/tile_tap_rules.h"

namespace boardgametest {

class WinnableSearch {
public:
    struct Result {
        std::vector<Corvane::Data::TileDataPtr> Taps;  // in order; empty when none was found
        bool Found = false;
        std::string Why;  // why none was found
        std::size_t Expanded = 0;
    };

    // capacity: the tray's slots; budget: positions to expand at most; tray: the tiles already in
    // the tray.
    static Result Solve(const Corvane::Data::LevelPlayData& board, int capacity = 7,
                        std::size_t budget = 200'000, const Corvane::Data::TileDataList& tray = {}) {
        WinnableSearch search(board, capacity, budget, tray);
        return search.Run();
    }
    // Whether the taps, in this order, still clear the board from where it stands.
    static bool StillWins(const Corvane::Data::LevelPlayData& board, int capacity,
                          const Corvane::Data::TileDataList& tray,
                          const std::vector<Corvane::Data::TileDataPtr>& taps) {
        WinnableSearch search(board, capacity, 0, tray);
        return search.Follow(taps);
    }

private:
    struct Node {
        Corvane::Data::TileDataPtr tile;
        std::size_t kind = 0;           // index of its id
        bool tappable = false;          // a tap on it is taken while it is open (with its debuff)
        bool tappableBare = false;      // the same once its debuff has gone
        int dispel = -1;                // the dispel type of its debuff, -1 for none
        std::vector<std::size_t> axis;  // tiles anchored one tile away along an axis
        bool counts = false;            // it must leave the board for a win
        int blocker = kNoBlocker;       // how a blocker leaves
        int steps = 0;                  // matches a self-matching blocker needs to leave
        std::vector<Corvane::Config::ConditionTile> conditions;
        std::vector<std::size_t> covers;  // tiles below it on a shared cell
        int coveredBy = 0;
    };

    WinnableSearch(const Corvane::Data::LevelPlayData& board, int capacity, std::size_t budget,
                   const Corvane::Data::TileDataList& tray)
        : models_(board.Models()), capacity_(capacity), budget_(budget) {
        const auto& tiles = board.TileDatas();
        std::vector<std::int32_t> ids;
        for (const auto& t : tiles) {
            Node n;
            n.tile = t;
            auto it = std::find(ids.begin(), ids.end(), t->TileId());
            n.kind = static_cast<std::size_t>(it - ids.begin());
            if (it == ids.end()) ids.push_back(t->TileId());
            const auto& debuff = t->GetDebuffData();
            const bool debuffAllows =
                !debuff || (debuff->GetDebuffModel() && debuff->GetDebuffModel()->IsClickable());
            n.tappable = t->IsNormalTile() && t->TileId() > 0 && debuffAllows &&
                         Corvane::GamePlayer::Data::Handlers::Helper::TileTapRules::RespondsToTaps(*t);
            n.tappableBare = t->IsNormalTile() && t->TileId() > 0;
            if (debuff && debuff->GetDebuffModel()) {
                n.dispel = static_cast<int>(debuff->GetDebuffModel()->DispelType);
                state_.push_back(debuff->GetCurrentState());
            } else {
                state_.push_back(kNoDebuff);
            }
            n.counts = t->IsNormalTile() || t->IsBlockerTile();
            SetUpBlocker(n, *t);
            if (n.counts && !n.tappableBare && n.blocker != kSelfMatching && blocked_.empty())
                blocked_ = "the tile " + std::to_string(t->TileId()) + " at (" + std::to_string(t->X()) +
                           ", " + std::to_string(t->Y()) + ", " + std::to_string(t->Z()) +
                           ") must go but never takes a tap";
            nodes_.push_back(std::move(n));
        }
        // An id only the tray still holds gets a kind of its own, which no tap completes.
        std::vector<std::size_t> trayKinds;
        for (const auto& t : tray) {
            auto it = std::find(ids.begin(), ids.end(), t->TileId());
            trayKinds.push_back(static_cast<std::size_t>(it - ids.begin()));
            if (it == ids.end()) ids.push_back(t->TileId());
        }
        kinds_ = ids.size();
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            for (std::size_t j = 0; j < nodes_.size(); ++j)
                if (OneTileApartOnAnAxis(*tiles[i], *tiles[j])) nodes_[i].axis.push_back(j);
        // Tiles by the cells they occupy: a tile covers the lower tiles listed in its cells.
        std::unordered_map<std::int64_t, std::vector<std::size_t>> byCell;
        const auto cellsOf = [&](std::size_t i) {
            std::vector<std::int64_t> cells;
            for (const auto& d : Corvane::Data::Helper::GetOccupiedGrids(tiles[i]->GetSize()))
                cells.push_back((std::int64_t{tiles[i]->X() + d.x} << 32) ^
                                std::uint32_t(tiles[i]->Y() + d.y));
            return cells;
        };
        std::vector<std::vector<std::int64_t>> cells(nodes_.size());
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            cells[i] = cellsOf(i);
            for (auto c : cells[i]) byCell[c].push_back(i);
        }
        std::vector<std::size_t> counted(nodes_.size(), nodes_.size());
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            for (auto c : cells[i])
                for (std::size_t j : byCell[c])
                    if (counted[j] != i && tiles[j]->Z() > tiles[i]->Z()) {
                        counted[j] = i;
                        nodes_[j].covers.push_back(i);
                        ++nodes_[i].coveredBy;
                    }
        removed_.assign(nodes_.size(), false);
        coversLeft_.resize(nodes_.size());
        for (std::size_t i = 0; i < nodes_.size(); ++i) coversLeft_[i] = nodes_[i].coveredBy;
        inTray_.assign(kinds_, 0);
        for (std::size_t k : trayKinds) inTray_[k] = (inTray_[k] + 1) % 3;
        for (const auto& n : nodes_) left_ += n.counts;
    }

    static bool OneTileApartOnAnAxis(const Corvane::Data::TileData& a, const Corvane::Data::TileData& b) {
        return (a.X() == b.X() && std::abs(a.Y() - b.Y()) == 2) ||
               (a.Y() == b.Y() && std::abs(a.X() - b.X()) == 2);
    }

    Result Run() {
        Result result;
        if (!blocked_.empty()) {
            result.Why = blocked_;
            return result;
        }
        result.Found = Dfs();
        result.Expanded = expanded_;
        if (result.Found)
            for (std::size_t i : path_) result.Taps.push_back(nodes_[i].tile);
        else
            result.Why =
                expanded_ >= budget_ ? "the search ran out of budget" : "no order of taps clears the board";
        return result;
    }

    bool Follow(const std::vector<Corvane::Data::TileDataPtr>& taps) {
        if (!blocked_.empty()) return false;
        std::unordered_map<const Corvane::Data::TileData*, std::size_t> index;
        for (std::size_t i = 0; i < nodes_.size(); ++i) index[nodes_[i].tile.get()] = i;
        for (const auto& tile : taps) {
            const auto found = index.find(tile.get());
            if (found == index.end()) return false;
            const std::size_t i = found->second;
            if (!Open(i) || !Tappable(i)) return false;
            if (inTray_[nodes_[i].kind] != 2 && TraySize() + 1 >= capacity_) return false;
            StepDebuffsBeforeTap(i);
            Take(i);
            DebuffsAfterLeaving(i);
            ResolveBlockers(i);
        }
        return left_ == 0 && TraySize() == 0;
    }

    int TraySize() const {
        int n = 0;
        for (int c : inTray_) n += c;
        return n;
    }

    std::string Key() const {
        std::string key(removed_.size(), '0');
        for (std::size_t i = 0; i < removed_.size(); ++i)
            if (removed_[i]) key[i] = '1';
        for (std::size_t i = 0; i < state_.size(); ++i)
            if (nodes_[i].dispel >= 0) key += static_cast<char>('0' + std::min(state_[i] + 1, 70));
        for (std::size_t i = 0; i < stepsLeft_.size(); ++i)
            if (nodes_[i].blocker == kSelfMatching)
                key += static_cast<char>('0' + std::min(stepsLeft_[i], 70));
        return key;
    }

    bool Dfs() {
        if (left_ == 0) return TraySize() == 0;
        if (++expanded_ >= budget_) return false;
        if (!seen_.insert(Key()).second) return false;

        // Open tiles, best first: completing a triple, joining a pair, then tiles whose kind has
        // more open copies, then tiles that open more.
        std::vector<std::size_t> open;
        std::vector<int> openOfKind(kinds_, 0);
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            if (!removed_[i] && coversLeft_[i] == 0 && Tappable(i)) {
                open.push_back(i);
                ++openOfKind[nodes_[i].kind];
            }
        }
        auto score = [&](std::size_t i) {
            const auto& n = nodes_[i];
            return inTray_[n.kind] * 10000 + openOfKind[n.kind] * 100 + static_cast<int>(n.covers.size());
        };
        std::stable_sort(open.begin(), open.end(),
                         [&](std::size_t a, std::size_t b) { return score(a) > score(b); });

        const int tray = TraySize();
        for (std::size_t i : open) {
            const bool completes = inTray_[nodes_[i].kind] == 2;
            if (!completes && tray + 1 >= capacity_) continue;  // the tray would be full
            const auto debuffsBefore = state_;
            const auto blockersBefore = SaveBlockers();
            StepDebuffsBeforeTap(i);
            Take(i);
            DebuffsAfterLeaving(i);
            ResolveBlockers(i);
            path_.push_back(i);
            if (Dfs()) return true;
            path_.pop_back();
            PutBack(i);
            RestoreBlockers(blockersBefore);
            state_ = debuffsBefore;
            if (expanded_ >= budget_) return false;
        }
        return false;
    }

    void Take(std::size_t i) {
        auto& n = nodes_[i];
        removed_[i] = true;
        left_ -= n.counts;
        inTray_[n.kind] = (inTray_[n.kind] + 1) % 3;
        for (std::size_t c : n.covers) --coversLeft_[c];
    }
    bool Open(std::size_t i) const { return !removed_[i] && coversLeft_[i] == 0; }
    bool Tappable(std::size_t i) const {
        return state_[i] == kNoDebuff ? nodes_[i].tappableBare : nodes_[i].tappable;
    }
    bool HasDebuff(std::size_t i, Corvane::Config::DispelType type) const {
        return state_[i] != kNoDebuff && nodes_[i].dispel == static_cast<int>(type);
    }

    // Every other open state-change debuff steps down; at 0 it is gone.
    void StepDebuffsBeforeTap(std::size_t tapped) {
        for (std::size_t j = 0; j < nodes_.size(); ++j) {
            if (j == tapped || !Open(j) || !HasDebuff(j, Corvane::Config::DispelType::StateChange)) continue;
            state_[j] = state_[j] - 1 <= 0 ? kNoDebuff : state_[j] - 1;
        }
    }

    // The tapped tile took its own debuff along; open explode debuffs beside it go, then every
    // open automatic one and every open explode one with no normal tile beside it.
    void DebuffsAfterLeaving(std::size_t left) {
        using Corvane::Config::DispelType;
        state_[left] = kNoDebuff;
        for (std::size_t j : nodes_[left].axis)
            if (Open(j) && HasDebuff(j, DispelType::Explode)) state_[j] = kNoDebuff;
        for (std::size_t j = 0; j < nodes_.size(); ++j) {
            if (state_[j] == kNoDebuff || !Open(j)) continue;
            const auto& tile = *nodes_[j].tile;
            if (!tile.IsNormalTile() && !tile.IsBlockerTile()) continue;
            if (HasDebuff(j, DispelType::Auto)) state_[j] = kNoDebuff;
            if (HasDebuff(j, DispelType::Explode) && !HasNormalTileBeside(j)) state_[j] = kNoDebuff;
        }
    }
    bool HasNormalTileBeside(std::size_t i) const {
        for (std::size_t j : nodes_[i].axis)
            if (!removed_[j] && nodes_[j].tile->IsNormalTile()) return true;
        return false;
    }

    void PutBack(std::size_t i) {
        auto& n = nodes_[i];
        removed_[i] = false;
        left_ += n.counts;
        inTray_[n.kind] = (inTray_[n.kind] + 2) % 3;
        for (std::size_t c : n.covers) ++coversLeft_[c];
    }

    Corvane::Config::BoardModelsPtr models_;
    int capacity_;
    std::size_t budget_;
    std::vector<Node> nodes_;
    std::size_t kinds_ = 0;
    std::string blocked_;
    std::vector<bool> removed_;
    std::vector<int> coversLeft_;
    std::vector<int> inTray_;
    static constexpr int kNoDebuff = -1;
    // Blockers: none, one tapped into the tray like a normal tile, one that leaves by itself
    // (automatic, or once its condition holds).
    static constexpr int kNoBlocker = 0, kTrayBlocker = 1, kSelfMatching = 2;
    struct BlockerState {
        std::vector<bool> removed;
        std::vector<int> coversLeft;
        int left = 0;
        std::map<std::int32_t, std::int32_t> progress;
        std::vector<int> stepsLeft;
    };
    bool hasSelfMatching_ = false;
    std::map<std::int32_t, std::int32_t> progress_;  // the blocker service's condition progress
    std::vector<int> stepsLeft_;                     // per tile: matches its blocker still needs

    // Drift and blockers that only an attack can reach (under a debuff) are beyond the search.
    void SetUpBlocker(Node& n, const Corvane::Data::TileData& t) {
        stepsLeft_.push_back(0);
        const auto* model = t.GetModel() ? t.GetModel()->AsBlocker() : nullptr;
        if (!t.IsBlockerTile() || !model) return;
        const auto why = [&](const std::string& reason) {
            if (blocked_.empty())
                blocked_ = "the blocker " + std::to_string(t.TileId()) + " at (" + std::to_string(t.X()) +
                           ", " + std::to_string(t.Y()) + ", " + std::to_string(t.Z()) + ") " + reason;
        };
        if (model->MoveType != Corvane::Config::MoveType::None) why("drifts");
        if (model->MatchCondition.MatchType == Corvane::Config::MatchType::Normal) {
            n.blocker = kTrayBlocker;
            n.tappable = n.tappableBare = !t.GetDebuffData();
            return;
        }
        if (t.GetDebuffData()) why("carries a debuff");
        n.blocker = kSelfMatching;
        n.conditions = model->MatchCondition.ConditionTiles;
        // One step per greater status in turn, and the last match that removes it.
        n.steps = 1;
        for (std::int32_t status = t.GetStatusId();;) {
            const auto next = std::find_if(model->StatusList.begin(), model->StatusList.end(),
                                           [&](const auto& s) { return s.StatusId > status; });
            if (next == model->StatusList.end()) break;
            status = next->StatusId;
            ++n.steps;
        }
        stepsLeft_.back() = n.steps;
        hasSelfMatching_ = true;
    }

    std::vector<Corvane::Config::ConditionTile> ConditionsOf(std::int32_t tileId) const {
        if (!Corvane::Data::TileTypeValues::IsBlockerType(tileId)) return {};
        if (!models_ || !models_->IsExist(tileId)) return {};
        const auto* blocker = models_->GetTileModel(tileId)->AsBlocker();
        return blocker ? blocker->MatchCondition.ConditionTiles
                       : std::vector<Corvane::Config::ConditionTile>{};
    }
    // An elimination or a status step of the id: its count rises, its own conditions are used up.
    void Count(std::int32_t tileId) {
        ++progress_[tileId];
        for (const auto& c : ConditionsOf(tileId)) progress_[c.TileId] -= c.TileCount;
    }
    bool ConditionMet(const Node& n) const {
        for (const auto& c : n.conditions) {
            auto it = progress_.find(c.TileId);
            if (it == progress_.end() || it->second < c.TileCount) return false;
        }
        return true;
    }

    BlockerState SaveBlockers() const {
        if (!hasSelfMatching_) return {};
        return {removed_, coversLeft_, left_, progress_, stepsLeft_};
    }
    void RestoreBlockers(const BlockerState& saved) {
        if (!hasSelfMatching_) return;
        removed_ = saved.removed;
        coversLeft_ = saved.coversLeft;
        left_ = saved.left;
        progress_ = saved.progress;
        stepsLeft_ = saved.stepsLeft;
    }

    // After a tap: a completed triple counts its three tiles, then every open self-matching
    // blocker whose condition holds steps until none can.
    void ResolveBlockers(std::size_t tapped) {
        if (!hasSelfMatching_) return;
        if (inTray_[nodes_[tapped].kind] == 0)
            for (int k = 0; k < 3; ++k) Count(nodes_[tapped].tile->TileId());
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t j = 0; j < nodes_.size(); ++j) {
                if (nodes_[j].blocker != kSelfMatching || !Open(j) || stepsLeft_[j] == 0 ||
                    !ConditionMet(nodes_[j]))
                    continue;
                Count(nodes_[j].tile->TileId());
                if (--stepsLeft_[j] == 0) {
                    removed_[j] = true;
                    left_ -= nodes_[j].counts;
                    for (std::size_t c : nodes_[j].covers) --coversLeft_[c];
                }
                changed = true;
            }
        }
    }
    std::vector<int> state_;  // per tile: its debuff's state, kNoDebuff once gone (or without one)
    int left_ = 0;
    std::size_t expanded_ = 0;
    std::unordered_set<std::string> seen_;
    std::vector<std::size_t> path_;
};

}  // namespace boardgametest
