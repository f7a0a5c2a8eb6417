#pragma once
// Status and message codes of the CAD host's application interface.

namespace Acad {

// The host's status code. 0 is success; the other values are this host's own numbering.
enum ErrorStatus : int {
    eOk = 0,
    eNotImplementedYet = 1,
    eNotApplicable = 3,
    eInvalidInput = 4,
    eInvalidIndex = 5,
    eKeyNotFound = 6,
    eDuplicateKey = 7,
    eNullObjectId = 8,
    eNullObjectPointer = 9,
    eFileNotFound = 10,
    eFileAccessErr = 11,
    eFilerError = 12,
    eOutOfMemory = 13,
    eUserBreak = 14,
    eWasErased = 15,
    eInvalidFileFormat = 16,
};

}  // namespace Acad

namespace AcRx {

// Messages the host sends to an application's entry point.
enum AppMsgCode : int {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
};

// What the entry point answers; 0 is success.
enum AppRetCode : int {
    kRetOK = 0,
    kRetError = 3,
};

}  // namespace AcRx
