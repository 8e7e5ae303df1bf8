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

    std::u16string mText;
};

// Owns its elements, in source order.
class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);
    DataElement* Duplicate() const override { return new ListDataElement(*this); }

    size_t Size() const { return mElements.size(); }
    bool Empty() const { return mElements.empty(); }
    DataElement* At(size_t i) const { return mElements[i].get(); }
    // Takes ownership.
    void Append(DataElement* element) { mElements.emplace_back(element); }
    void Clear() { mElements.clear(); }

private:
    std::vector<std::unique_ptr<DataElement>> mElements;
};
