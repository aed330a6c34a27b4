#pragma once
// A search over taps for a way to clear a board, for the tests that prove levels winnable. It
// works on a snapshot of the board as the game manager built it (geometry, ids, which tiles a
// tap is refused on) and returns the tiles to tap in order; the tests then play that order
// through the real tap pass. The tray holds, of every id, the tiles tapped so far modulo three,
// so the tiles taken off the board decide a position completely.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/data/debuff_data.h"
#include "board/data/helper.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"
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

    // capacity: the tray's slots; budget: positions to expand at most.
    static Result Solve(const Corvane::Data::LevelPlayData& board, int capacity = 7,
                        std::size_t budget = 200'000) {
        WinnableSearch search(board, capacity, budget);
        return search.Run();
    }

private:
    struct Node {
        Corvane::Data::TileDataPtr tile;
        std::size_t kind = 0;             // index of its id
        bool tappable = false;            // a tap on it is taken while it is open
        bool counts = false;              // it must leave the board for a win
        std::vector<std::size_t> covers;  // tiles below it on a shared cell
        int coveredBy = 0;
    };

    WinnableSearch(const Corvane::Data::LevelPlayData& board, int capacity, std::size_t budget)
        : capacity_(capacity), budget_(budget) {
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
            n.counts = t->IsNormalTile() || t->IsBlockerTile();
            if (n.counts && !n.tappable && blocked_.empty())
                blocked_ = "the tile " + std::to_string(t->TileId()) + " at (" + std::to_string(t->X()) +
                           ", " + std::to_string(t->Y()) + ", " + std::to_string(t->Z()) +
                           ") must go but never takes a tap";
            nodes_.push_back(std::move(n));
        }
        kinds_ = ids.size();
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            for (std::size_t j = 0; j < nodes_.size(); ++j)
                if (i != j && tiles[j]->Z() > tiles[i]->Z() && Overlap(*tiles[i], *tiles[j])) {
                    nodes_[j].covers.push_back(i);
                    ++nodes_[i].coveredBy;
                }
        removed_.assign(nodes_.size(), false);
        coversLeft_.resize(nodes_.size());
        for (std::size_t i = 0; i < nodes_.size(); ++i) coversLeft_[i] = nodes_[i].coveredBy;
        inTray_.assign(kinds_, 0);
        for (const auto& n : nodes_) left_ += n.counts;
    }

    static bool Overlap(const Corvane::Data::TileData& a, const Corvane::Data::TileData& b) {
        for (const auto& da : Corvane::Data::Helper::GetOccupiedGrids(a.GetSize()))
            for (const auto& db : Corvane::Data::Helper::GetOccupiedGrids(b.GetSize()))
                if (a.X() + da.x == b.X() + db.x && a.Y() + da.y == b.Y() + db.y) return true;
        return false;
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

    int TraySize() const {
        int n = 0;
        for (int c : inTray_) n += c;
        return n;
    }

    std::string Key() const {
        std::string key(removed_.size(), '0');
        for (std::size_t i = 0; i < removed_.size(); ++i)
            if (removed_[i]) key[i] = '1';
        return key;
    }

    bool Dfs() {
        if (left_ == 0) return true;
        if (++expanded_ >= budget_) return false;
        if (!seen_.insert(Key()).second) return false;

        // Open tiles, best first: completing a triple, joining a pair, then tiles whose kind has
        // more open copies, then tiles that open more.
        std::vector<std::size_t> open;
        std::vector<int> openOfKind(kinds_, 0);
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            if (!removed_[i] && coversLeft_[i] == 0 && nodes_[i].tappable) {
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
            Take(i);
            path_.push_back(i);
            if (Dfs()) return true;
            path_.pop_back();
            PutBack(i);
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
    void PutBack(std::size_t i) {
        auto& n = nodes_[i];
        removed_[i] = false;
        left_ += n.counts;
        inTray_[n.kind] = (inTray_[n.kind] + 2) % 3;
        for (std::size_t c : n.covers) ++coversLeft_[c];
    }

    int capacity_;
    std::size_t budget_;
    std::vector<Node> nodes_;
    std::size_t kinds_ = 0;
    std::string blocked_;
    std::vector<bool> removed_;
    std::vector<int> coversLeft_;
    std::vector<int> inTray_;
    int left_ = 0;
    std::size_t expanded_ = 0;
    std::unordered_set<std::string> seen_;
    std::vector<std::size_t> path_;
};

}  // namespace boardgametest
