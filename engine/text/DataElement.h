#pragma once
// Values of the font descriptor language: a single token or a list of values.
#include <memory>
#include <string>
#include <vector>

class DataElement {
public:
    explicit DataElement(bool isList) : mIsList(isList) {}
    virtual ~DataElement() = default;
    virtual DataElement* Duplicate() const = 0;

    bool IsList() const { return mIsList; }

protected:
    DataElement(const DataElement&) = default;
    DataElement& operator=(const DataElement&) = default;

private:
    bool mIsList;
};

// One token as it stood in the command: quotes kept, escape backslashes removed.
class SingleDataElementW : public DataElement {
public:
    SingleDataElementW() : DataElement(false) {}
    explicit SingleDataElementW(std::u16string text) : DataElement(false), mText(std::move(text)) {}
    DataElement* Duplicate() const override { return new SingleDataElementW(mText); }

    // A descriptor holds thousands of tokens: they come from a pool of their
    // own rather than one heap allocation each.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    std::u16string mText;
};

// The text of an element known to be a single.
inline const std::u16string& TextOf(const DataElement* e)
{
    return static_cast<const SingleDataElementW*>(e)->mText;
}

// Owns its elements, in source order.
class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);
    // Takes the elements; other is left empty.
    ListDataElement(ListDataElement&& other) noexcept : DataElement(true), mElements(std::move(other.mElements))
    {
        other.mElements.clear();
    }
    ListDataElement& operator=(ListDataElement&& other) noexcept
    {
        if (this != &other) {
            mElements = std::move(other.mElements);
            other.mElements.clear();
        }
        return *this;
    }
    DataElement* Duplicate() const override { return new ListDataElement(*this); }

    size_t Size() const { return mElements.size(); }
    bool Empty() const { return mElements.empty(); }
    DataElement* At(size_t i) const { return mElements[i].get(); }
    // Takes ownership.
    void Append(DataElement* element) { mElements.emplace_back(element); }
    // Takes ownership of element and deletes the one it replaces.
    void Replace(size_t i, DataElement* element) { mElements[i].reset(element); }
    void Reserve(size_t n) { mElements.reserve(n); }
    void Clear() { mElements.clear(); }
    void Erase(size_t i) { mElements.erase(mElements.begin() + std::ptrdiff_t(i)); }

private:
    std::vector<std::unique_ptr<DataElement>> mElements;
};
