#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"

namespace sl {

// Baked navigation meshes kept on disk between runs, one file per bake input: a scene whose
// walkable geometry and bake settings are what they were last time loads its mesh instead of
// baking it again. Files are named by a hash of every input triangle and setting and carry a
// checksum of their contents. A file is untrusted all the same (anyone can recompute the sum):
// every count, index and parameter in it is checked before Detour sees it, against the bytes
// present, the settings asking for the mesh and limits no real bake reaches (NavCacheCheck). A
// file that fails any check, or is not a plain file, is named in one warning and ignored (the
// scene bakes as if it were not there), and the fresh bake replaces it. With no folder set nothing
// is written. Besides the folder, files the build baked for the shipped content are read (the
// build's generated/navigation), so a fresh installation loads its levels without baking.
// Safe to use from the loading thread.
class NavMeshCache {
public:
  // Where the files go (made when first written); none turns the cache off.
  static void setFolder(std::optional<std::filesystem::path> folder);
  static std::optional<std::filesystem::path> folder();

  static std::uint64_t key(const NavBakeInput& input, const NavBakeSettings& settings);
  static std::filesystem::path fileFor(const std::filesystem::path& folder, std::uint64_t key);

  // The mesh stored for this key, or none.
  static std::unique_ptr<NavMesh> load(std::uint64_t key, const NavBakeSettings& settings);
  // Writes through a temporary file and a rename, then keeps only the kKeptFiles newest files; a
  // folder that cannot be written logs one warning and leaves the bake in memory only.
  static void store(std::uint64_t key, const NavMesh& mesh);

  // The mesh in a cache file's bytes, or none with problem saying why. load reads files with it;
  // the fuzz target calls it directly.
  static std::unique_ptr<NavMesh> parse(const std::string& bytes, std::uint64_t key, const NavBakeSettings& settings,
                                        std::string& problem);
  // Rewrites the checksum at the end of a file's bytes to fit the rest, as a hostile writer
  // would: for the tests and the fuzz target, whose crafted files must get past it.
  static void seal(std::string& bytes);

  // A file per level of a few campaigns and the other scenes.
  static constexpr size_t kKeptFiles = 64;

private:
  static void forgetOldest(const std::filesystem::path& where);
};

}  // namespace sl
