// Windows' C library numbers no disk quota: the system says it by its own code.
extern const int QuotaError = -1;
