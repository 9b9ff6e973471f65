// What a checked module imports is never loaded or run, a data: URL that never ends included.
import "data:text/javascript,for (;;) {}";
export const never = 1;
