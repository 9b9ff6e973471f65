// A module that only module scripts load, compiled as one.
import data from "./data.mjs";
export function start(count) { return await Promise.resolve(count + data.a); }
