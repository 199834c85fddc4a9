#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"

namespace sl {

// Baked navigation meshes kept on disk between runs, one file per bake input: a scene whose
// walkable geometry and bake settings are what they were last time loads its mesh instead of
// baking it again. Files are named by a hash of every input triangle and setting and carry a
// checksum of their contents; a file that does not match, is cut short or that Detour refuses
// is ignored (the scene bakes as if it were not there) and replaced. With no folder set nothing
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

  static constexpr size_t kKeptFiles = 8;

private:
  static void forgetOldest(const std::filesystem::path& where);
  static std::unique_ptr<NavMesh> readFile(const std::filesystem::path& file, std::uint64_t key,
                                           const NavBakeSettings& settings);
};

}  // namespace sl
