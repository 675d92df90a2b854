import { makeTranslate } from './translate';

const en = { app: { greet: 'Hello {{name}}, {{name}}!', plain: 'Plain' }, top: 'Top' };
const de = { app: { plain: 'Schlicht' } };

describe('makeTranslate', () => {
  const t = makeTranslate(de, en);

  it.each([
    ['app.plain', undefined, 'Schlicht'],
    ['app.greet', { name: 'Ada' }, 'Hello Ada, Ada!'],
    ['app.greet', {}, 'Hello {{name}}, {{name}}!'],
    ['top', undefined, 'Top'],
    ['app.missing', undefined, 'app.missing'],
    ['app', undefined, 'app'],
    ['constructor', undefined, 'constructor'],
    ['app.__proto__.toString', undefined, 'app.__proto__.toString'],
    ['app.greet', { toString: 'x' } as never, 'Hello {{name}}, {{name}}!'],
  ])('%s with %o reads %s', (key, params, expected) => {
    expect(t(key, params)).toBe(expected);
  });

  it('never reads a placeholder value from the prototype', () => {
    expect(makeTranslate({ k: 'a {{constructor}} b' })('k', {})).toBe('a {{constructor}} b');
  });
});
