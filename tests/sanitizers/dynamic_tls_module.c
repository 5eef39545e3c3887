/* A thread-local of a library loaded at run time: glibc gives every thread
   that touches it a block of its own from malloc. */
static __thread void* slot;

void* dynamic_tls_slot(void) { return &slot; }
