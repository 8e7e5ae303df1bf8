#include "engine/text/DataElement.h"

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
