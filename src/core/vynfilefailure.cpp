#include "vynfilefailure.h"

#include <cerrno>

VynFileFailure VynFileFailure::fromErrno(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return of(Reason::NotFound, errorNumber);
    case EISDIR:
        return of(Reason::IsDirectory, errorNumber);
    case ENXIO:
    case ENODEV:
        return of(Reason::NotRegular, errorNumber);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return of(Reason::Permission, errorNumber);
    case EFBIG:
    case EOVERFLOW:
        return of(Reason::TooLarge, errorNumber);
    case EEXIST:
    case ENOTEMPTY:
        return of(Reason::Exists, errorNumber);
    case ENOSPC:
    case EDQUOT:
        return of(Reason::NoSpace, errorNumber);
    default:
        return of(Reason::Io, errorNumber);
    }
}
