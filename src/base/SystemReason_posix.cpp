/*
 * Defines the disk quota error number; extern gives the const external linkage.
 */
#include <cerrno>

extern const int QuotaError = EDQUOT;
