// Replaced by the first service.
