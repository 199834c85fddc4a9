/*
 * Points the content directory at a fresh temporary folder and restores the previous one before
 * that folder is deleted.
 */
#include "testing/ContentFolder.h"

#include "platform/engine/Content.h"

namespace sl::testing {

ContentFolder::ContentFolder() : previous_(Content::directory()) { Content::setDirectory(path()); }

ContentFolder::~ContentFolder() { Content::setDirectory(previous_); }

}  // namespace sl::testing
