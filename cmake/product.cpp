// The product library's own translation unit; everything else comes from the
// object libraries of Classes/ and platform/.
