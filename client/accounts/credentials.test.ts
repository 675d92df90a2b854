import { describe, expect, it } from 'vitest';
import {
  isEmailAddress,
  passwordAcceptable,
  passwordRuleMet,
  recoveryIdentifierKind,
} from './credentials';

describe('isEmailAddress', () => {
  it.each([
    ['wren@example.org', true],
    ['  wren@example.org  ', true],
    ['w.ashby+kestrine@mail.example.co.uk', true],
    ['wren@localhost', false],
    ['wren@example.o', false],
    ['wren@.example.org', false],
    ['wren@example..org', false],
    ['wren@exa mple.org', false],
    ['wr en@example.org', false],
    ['@example.org', false],
    ['wren@@example.org', false],
    ['wren@example.org.', false],
    ['', false],
  ])('%j → %s', (text, expected) => {
    expect(isEmailAddress(text)).toBe(expected);
  });
});

describe('password rules', () => {
  it.each([
    ['Abcdef1!', true, ''],
    ['Abcde1!', false, 'length'],
    ['ABCDEF1!', false, 'lower'],
    ['abcdef1!', false, 'upper'],
    ['Abcdefg!', false, 'digit'],
    ['Abcdefg1', false, 'symbol'],
    ['Ärger١2x', true, 'an Arabic-Indic digit is no digit 0 to 9, but the 2 is'],
    ['ÉCOLEé12', true, 'letters of any script count for the cases, and é is no ASCII letter'],
    ['Пароль12', true, 'Cyrillic letters are not ASCII, so they also count as symbols'],
  ])('%j acceptable: %s (%s)', (password, acceptable) => {
    expect(passwordAcceptable(password)).toBe(acceptable);
  });

  it('counts characters, not UTF-16 units', () => {
    expect(passwordRuleMet('length', 'Ab1!😀😀😀')).toBe(false);
  });
});

describe('recoveryIdentifierKind', () => {
  it.each([
    ['wren@example.org', 'email'],
    ['wren@', 'email'],
    ['+44 (20) 7946-0000', 'phone'],
    ['0791234567', 'phone'],
    ['123456', null],
    ['+12345a7890', null],
    ['wren', null],
  ])('%j → %s', (text, kind) => {
    expect(recoveryIdentifierKind(text)).toBe(kind);
  });
});
