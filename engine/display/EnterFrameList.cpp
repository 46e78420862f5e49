/*
 * Holds one current list per thread; swapping returns the previous one, so a caller can restore
 * it.
 */
#include "EnterFrameList.h"

#include <utility>

namespace cz {

namespace {
thread_local EnterFrameList* currentList = nullptr;
}

EnterFrameList* EnterFrameList::current() { return currentList; }

EnterFrameList* EnterFrameList::makeCurrent(EnterFrameList* list) { return std::exchange(currentList, list); }

}  // namespace cz
