// The JSX factory: elements become DOM elements directly.
export function h(tag, props, ...children) {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(props ?? {}))
        element.setAttribute(name === "className" ? "class" : name, value);
    for (const child of children.flat())
        element.append(child instanceof Node ? child : String(child));
    return element;
}
