#pragma once
// Counts every allocation the calling thread makes: counting_new.cpp replaces the plain forms of operator new
// and delete. They live in their own file so that the compiler never sees them inlined next to gtest's
// own `new`, which ThreadSanitizer builds of g++ 12 take for a mismatched new and free.

long AllocationsSoFar();
