#pragma once

#include "engine/core/RefVector.h"

#include <functional>
#include <string>

// One element of a level table while it is read: its keys are read by name
// and type; the first missing key or wrong type marks the row bad.
class TableRow {
public:
    // A JSON integer that fits an int.
    TableRow& readInt(const char* key, int& out);
    TableRow& readString(const char* key, std::string& out);
    bool ok() const { return ok_; }

private:
    friend class TableReader;
    explicit TableRow(const void* object) : object_(object) {}
    const void* object_;
    bool ok_ = true;
};

// The load shared by the eleven table loaders: find and parse the file, check
// that its root is an array of objects, and hand each element to the loader.
class TableReader {
public:
    enum class Result { Loaded, Missing, Broken };

    // Missing: the file does not exist (nothing logged). Broken: the file does
    // not parse, its root is not an array, an element is not an object or the
    // row callback returned false; "<file>-> err!" is logged. The callback
    // builds into the loader's scratch list, which the loader keeps only on Loaded.
    static Result read(const std::string& file, const std::function<bool(TableRow&)>& row);

    // read() into a fresh list of Record, each filled by fill(row, record);
    // a record is kept when fill returns true. out is replaced only when the
    // whole table is good, so a failed load leaves it as it was.
    template <class Record, class Fill>
    static Result readInto(const std::string& file, engine::RefVector<Record>& out, Fill fill) {
        engine::RefVector<Record> rows;
        Result result = read(file, [&](TableRow& row) {
            Record* record = new Record();
            bool keep = fill(row, *record);
            if (row.ok() && keep) rows.pushBack(record);
            record->release();
            return row.ok();
        });
        if (result == Result::Loaded) out = rows;
        return result;
    }
};
