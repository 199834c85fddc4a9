/*
 * Builds the records that describe component classes, answers whether one class is also another,
 * and finds records by name. Each record takes a running id when constructed, and other records
 * remember their answer about it under that id. The name table sits behind a mutex and the answers
 * are atomics, so lookups may run on several threads.
 */
#include "platform/engine/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/engine/Component.h"

namespace sl {
namespace {

// kUnknown must stay 0, since the answer tables start zero-filled.
enum Answer : std::uint8_t { kUnknown = 0, kYes, kNo };
std::atomic<int> nextTypeId{0};

struct Registry {
  std::mutex mutex;
  std::map<std::string, const ComponentType*> types;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

ComponentType::ComponentType(std::string typeName, Factory factory, const TypeInfo* typeInfo,
                             void* (*derived)(Component*), bool (*holds)(Component*), int order, bool steps)
    : name(std::move(typeName)),
      create(std::move(factory)),
      info(typeInfo),
      self(derived),
      executionOrder(order),
      stepsEachFrame(steps),
      id_(nextTypeId++),
      holds_(holds) {}

bool ComponentType::is(const ComponentType& query, Component& component) const {
  if (&query == this) return true;
  // An id of kRemembered or more has no slot in the table, so such a query runs the cast each
  // time.
  if (query.id_ >= kRemembered) return query.holds_(&component);
  // Two threads may both ask first; they store the same answer.
  std::atomic<std::uint8_t>& answer = answers_[static_cast<std::size_t>(query.id_)];
  std::uint8_t known = answer.load(std::memory_order_relaxed);
  if (known == kUnknown) {
    known = query.holds_(&component) ? kYes : kNo;
    answer.store(known, std::memory_order_relaxed);
  }
  return known == kYes;
}

const ComponentType* ComponentRegistry::find(const std::string& name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.types.find(name);
  return it == r.types.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> out;
  for (auto& [name, type] : r.types) out.push_back(name);
  return out;
}

// A second type of the same name replaces the first. Only the pointer is kept, so the record must
// outlive the table's use.
void ComponentRegistry::add(const ComponentType* type) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.types[type->name] = type;
}

namespace detail {

// Stands in for classes without a field table, so info can be searched without a null check.
const TypeInfo& emptyTypeInfo() {
  static const TypeInfo info;
  return info;
}

std::string demangle(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string full = status == 0 && readable ? readable : name;
  std::free(readable);
  // Content files name classes without namespaces or template arguments' namespaces.
  size_t angle = full.find('<');
  // The namespace is looked for only before the first '<', so sl::Box<sl::Item> becomes
  // Box<sl::Item>.
  std::string head = full.substr(0, angle);
  size_t colon = head.rfind("::");
  if (colon != std::string::npos) full = full.substr(colon + 2);
  return full;
}

}  // namespace detail
}  // namespace sl
