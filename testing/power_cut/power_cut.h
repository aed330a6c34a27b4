#pragma once
// What a power cut leaves of a folder, had the disk kept only what was synced: a file's bytes as
// they were at its last fsync (or fdatasync), a folder's names as they were at the folder's last
// fsync. While a PowerCut lives, every sync of the process under its folder is recorded (the
// library stands in for fsync and fdatasync; while a cut is watched no sync reaches the real
// disk, elsewhere they pass through), and After(n) builds the tree a cut right after the n-th
// sync would leave: between two syncs nothing more reaches the disk, so these are all the trees
// a cut can leave.
//
//   corvane::testing::PowerCut cut(data);
//   RunTheStart();
//   for (std::size_t n = 0; n <= cut.Syncs(); ++n) {
//       PowerCut::Restore(data, cut.After(n));
//       PowerCut replay(data);  // its syncs cost nothing either
//       ExpectTheNextStartToCope();
//   }
//
// A file named on the disk whose bytes were never synced comes back empty. Files are told apart
// by inode, so a test should not count on a deleted file's inode not being taken again.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane::testing {

class PowerCut {
public:
    // Relative path to a file's bytes, or nullopt for a folder.
    using Image = std::map<std::filesystem::path, std::optional<std::string>>;

    // Watches `root` (made when missing); what is under it now counts as on the disk. One at a
    // time.
    explicit PowerCut(std::filesystem::path root);
    ~PowerCut();
    PowerCut(const PowerCut&) = delete;
    PowerCut& operator=(const PowerCut&) = delete;

    // Syncs of files and folders under the root so far.
    std::size_t Syncs() const;
    // The tree after a cut that followed the first `syncs` of them.
    Image After(std::size_t syncs) const;

    // Replaces everything under `root` with the image.
    static void Restore(const std::filesystem::path& root, const Image& image);

    // Called by the stand-ins of fsync and fdatasync: true when a cut is watched and the sync
    // was recorded.
    static bool Synced(int fd);

private:
    struct Node {
        bool folder = false;
        std::string bytes;                                    // a file's
        std::map<std::string, std::pair<ino_t, bool>> names;  // a folder's: name → inode, is a folder
    };
    struct Sync {
        ino_t inode = 0;
        Node node;
    };

    void Record(int fd);
    static Node Read(const std::filesystem::path& path, bool folder);
    void Build(const std::map<ino_t, Node>& disk, ino_t inode, const std::filesystem::path& at, Image& image,
               int depth) const;

    std::filesystem::path root_;
    ino_t rootInode_ = 0;
    std::map<ino_t, Node> start_;
    std::vector<Sync> syncs_;
};

}  // namespace corvane::testing
