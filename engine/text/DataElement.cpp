#include "engine/text/DataElement.h"

#include <mutex>
#include <new>

namespace {

// Under the address sanitizer every token keeps its own allocation, so that
// misuse of a freed token is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Free slots linked through their first bytes. The blocks they are cut
// from stay for the life of the program; freed slots are used again.
struct FreeSlot {
    FreeSlot* next;
};
constexpr size_t kSlotsPerBlock = 256;
std::mutex gPoolMutex;
FreeSlot* gFreeSlots = nullptr;

}  // namespace

void* SingleDataElementW::operator new(size_t size)
{
    if (!kPooled || size != sizeof(SingleDataElementW))
        return ::operator new(size);
    std::lock_guard<std::mutex> lock(gPoolMutex);
    if (!gFreeSlots) {
        auto* block = static_cast<unsigned char*>(::operator new(kSlotsPerBlock * sizeof(SingleDataElementW)));
        for (size_t i = kSlotsPerBlock; i-- > 0;)
            gFreeSlots = new (block + i * sizeof(SingleDataElementW)) FreeSlot{gFreeSlots};
    }
    FreeSlot* slot = gFreeSlots;
    gFreeSlots = slot->next;
    return slot;
}

void SingleDataElementW::operator delete(void* p, size_t size)
{
    if (!p)
        return;
    if (!kPooled || size != sizeof(SingleDataElementW)) {
        ::operator delete(p);
        return;
    }
    std::lock_guard<std::mutex> lock(gPoolMutex);
    gFreeSlots = new (p) FreeSlot{gFreeSlots};
}

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true)
{
    *this = other;
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other)
{
    if (this == &other)
        return *this;
    // Copy first: other may live inside this list.
    std::vector<std::unique_ptr<DataElement>> copy;
    copy.reserve(other.mElements.size());
    for (const auto& e : other.mElements)
        copy.emplace_back(e->Duplicate());
    mElements.swap(copy);
    return *this;
}
