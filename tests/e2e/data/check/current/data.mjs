// Import attributes came after Chromium 102.
import data from "./data.json" with { type: "json" };
export default data;
