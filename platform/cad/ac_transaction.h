#pragma once
// A transaction of the drawing database. The core makes bill pictures inside one; nothing here
// reads it beyond whether it is given.
class AcTransaction {
public:
    AcTransaction() = default;
    virtual ~AcTransaction() = default;
};
